/*
 * Keeps one table row behind an icon: Initialize stores it and sets the sprite, and a click builds
 * the tooltip from the same row.
 */
#include "ui/widgets/ArtifactUI.h"

#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "popups/PopoverManager.h"
#include "tables/TableArtifactData.h"

void ArtifactUI::Initialize(const Tamborel::Table::TableArtifactData* artifactData) {
  _artifactData = artifactData;
  // A null row clears the sprite, so an icon used again does not keep its old picture, and clicks
  // then do nothing.
  if (engine::Image* image = _iconImg.get())
    image->SetSprite(artifactData ? ResourceManager::GetSprite(artifactData->icon()) : nullptr);
}

void ArtifactUI::OnClickArtifact() {
  engine::Image* image = _iconImg.get();
  if (_artifactData == nullptr || image == nullptr) return;
  PopoverManager::Instance()->ShowTooltip(LocalizeManagerExtension::Localize(_artifactData->name()) + "\n" +
                                              LocalizeManagerExtension::Localize(_artifactData->desc()),
                                          engine::RectTransform::Of(image->gameObject()));
}
