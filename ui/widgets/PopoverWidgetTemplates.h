#pragma once

// Registers the pooled views that the popover manager shows: "NotiUI", "NotiUI_Skill", "NotiUI_Unit",
// "MergeToastUI", "FlowImage", "ArtifactUI", "ToolTipUI" and "TutorialFinger". Registering again
// replaces them.
void RegisterPopoverWidgetTemplates();
