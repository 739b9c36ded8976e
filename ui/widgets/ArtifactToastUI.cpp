/*
 * Runs artifact announcements as one display loop over a stack of table rows. PushArtifact adds a
 * row and starts the loop only when none is running; ArtifactAsync then takes rows from the back,
 * fills in the icon and texts, and drives the object's scale. _isPlay marks a running loop, so
 * rows pushed meanwhile just wait in the stack.
 */
#include "ui/widgets/ArtifactToastUI.h"

#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/task/Tasks.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tables/TableArtifactData.h"
#include "tables/generated/TableAccess_TableArtifact.h"

void ArtifactToastUI::Awake() {
  transform().SetLocalScale({0, 0, 0});
}

void ArtifactToastUI::PushArtifact(const std::string& artifactKey) {
  if (artifactKey.empty()) return;
  const auto* row = Tamborel::Table::TableAccess::GetTableArtifactData(artifactKey);
  if (row == nullptr) return;
  _popupStack.push_back(row);
  if (_isPlay) return;
  transform().SetLocalScale({0, 0, 0});
  _isPlay = true;
  const engine::Ref<ArtifactToastUI> self(this);
  // The reference goes in as a parameter, which the coroutine keeps in its own frame; a capture
  // would vanish with the temporary lambda at the end of this statement.
  [](engine::Ref<ArtifactToastUI> toast) -> engine::Task<> {
    co_await toast->ArtifactAsync();
    if (toast) toast->_isPlay = false;
  }(self)
                                                .Forget();
}

engine::Task<bool> ArtifactToastUI::ArtifactAsync() {
  const engine::Ref<ArtifactToastUI> self(this);
  // Only the toast's own end stops a showing: a wait that ends early would leave it half grown.
  const engine::CancellationToken token = destroyCancellationToken();
  while (self && !_popupStack.empty()) {
    const Tamborel::Table::TableArtifactData* row = _popupStack.back();
    // Taken off before the first wait, so neither a push nor Dispose touches the row on screen. If
    // B and C are pushed while A shows, C comes next, then B.
    _popupStack.pop_back();
    _shown = row;
    if (engine::Image* icon = _artifactIcon.get()) icon->SetSprite(ResourceManager::GetSprite(row->icon()));
    if (engine::Text* name = _artifactNameText.get())
      name->SetText(LocalizeManagerExtension::Localize(row->name()));
    if (engine::Text* desc = _artifactDescText.get())
      desc->SetText(LocalizeManagerExtension::Localize(row->desc()));

    engine::Transform& shape = transform();
    shape.SetLocalScale({0, 0, 0});
    engine::TweenScale(shape, 1.0f, kGrowMs / 1000.0f).SetEase(engine::Ease::OutElastic);
    // self is tested after the wait, because shape belongs to the toast and is gone with it.
    if (!co_await engine::Delay(kGrowMs, token).SuppressCancellationThrow() || !self) co_return false;
    shape.SetLocalScale({1, 1, 1});
    if (!co_await engine::Delay(kStayMs, token).SuppressCancellationThrow() || !self) co_return false;
    engine::TweenScale(shape, 0.0f, kShrinkMs / 1000.0f).SetEase(engine::Ease::OutQuart);
    if (!co_await engine::Delay(kShrinkMs, token).SuppressCancellationThrow() || !self) co_return false;
    shape.SetLocalScale({0, 0, 0});
  }
  co_return true;
}
