/*
 * Reduces the shared panel to a title and a close button, and lifts the view model's lock once the
 * container is injected.
 */
#include "popups/PlainPopupView.h"

#include "popups/PopupTemplates.h"

void PlainPopupView::Bind(PlainPopupView& view, const PopupPanel& panel, const std::string& name) {
  panel.title->SetText(name);
  panel.okButton->gameObject().SetActive(false);
  view.SetCloseButton(panel.closeButton);
}

void PlainPopupView::InjectViewModel(engine::IObjectResolver& container) {
  BasePopupView::InjectViewModel(container);
  if (_viewModel) _viewModel->SetLock(false);
}
