#include "batch/run/ExecuteToolbar.h"

void OnExecuteToolbarButton(int index, FunctionPanelControls& panel)
{
    switch (index) {
        case 0:
            panel.StartBatch(BatchMode::Preview);
            break;
        case 1:
            panel.StartBatch(BatchMode::Execute);
            break;
        case 2:
            panel.UndoNewest();
            break;
        case 3: {
            const FunctionPanelState state = panel.State();
            // 主名 -> 副名 -> 全名 -> 主名
            panel.ChooseNameScope(state.fullNameChecked ? 1 : state.extensionChecked ? 3 : 2);
            break;
        }
        case 4: {
            panel.SetButtonChecked(4, !panel.ButtonChecked(4));
            const Text caption = panel.State().targetFolderCaption;
            if (caption.empty() || caption == "转移目录"_t)
                panel.ChooseTargetFolder();
            else
                panel.TriggerAutoPreview();
            break;
        }
        case 5:
            panel.SetButtonChecked(5, !panel.ButtonChecked(5));
            panel.TriggerAutoPreview();
            break;
        case 7:
            panel.SetButtonChecked(7, !panel.ButtonChecked(7));
            panel.LayoutSchemeBar();
            break;
        default:
            break;
    }
}
