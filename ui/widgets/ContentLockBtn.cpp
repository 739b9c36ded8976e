/*
 * Prepares a lock overlay at injection: it looks up the content row, copies the covered button's
 * sprite and takes its visibility from the user data.
 */
#include "ui/widgets/ContentLockBtn.h"

#include "app/LocalizeManager.h"
#include "engine/di/IObjectResolver.h"
#include "popups/PopoverManager.h"
#include "tables/TableContentData.h"
#include "tables/generated/TableAccess_TableContent.h"
#include "userdata/UserDataDefault.h"

void ContentLockBtn::Inject(engine::IObjectResolver& container) {
  _container = container.Handle();
  _contentData = nullptr;
  if (const auto* rows = Tamborel::Table::TableAccess::GetTableContentDictionary()) {
    // The first row that matches both types is kept. With no match _contentData stays null, which
    // has no bearing on whether the overlay shows.
    for (const auto& [key, row] : *rows) {
      if (row.lockContentType() == _lockContentType && row.lockType() == _lockType) {
        _contentData = &row;
        break;
      }
    }
  }
  if (engine::Image* lock = _lockImg.get(); lock && _targetImg) lock->SetSprite(_targetImg->sprite());
  const auto* userData = container.TryResolve<UserDataDefault>();
  gameObject().SetActive(userData != nullptr && userData->IsLock(_lockContentType));
}

void ContentLockBtn::OnClickLock() {
  PopoverManager::Instance()->ShowToast(LocalizeManagerExtension::Localize("Common016"));
}
