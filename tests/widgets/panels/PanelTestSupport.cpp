#include "PanelTestSupport.h"

#include "batch/names/RenameColumnsRun.h"
#include "batch/run/RunBatch.h"
#include "core/RunState.h"
#include "support/Concatenated.h"

#include <QApplication>

#include <chrono>
#include <thread>

PanelSession::PanelSession(const std::filesystem::path& ini, BatchServices* services)
    : services(services ? *services : ownServices)
{
    store.Open(Text::FromFsName(ini.string()), 0);
    this->services.Run().taskIdle = true;
    panel = std::make_unique<FunctionPanel>(PanelContext{&store, &schemes, &this->services});
    panel->resize(871, 259);
    panel->show();
}

PanelSession::~PanelSession()
{
    panel.reset();
}

CountingExecutor::CountingExecutor(BatchServices& services, ColumnId column)
    : services_(services), column_(column)
{
    services_.Executors().Set(column, [this](BatchRun& run) {
        ++runs;
        const int now = ++active;
        for (int seen = mostAtOnce.load(); now > seen && !mostAtOnce.compare_exchange_weak(seen, now);) {
        }
        const auto* wildcard = std::get_if<WildcardRenameSettings>(&run.request.settings);
        const Text text = wildcard ? wildcard->wildcard : Text();
        for (int i = 1; i <= run.itemCount; ++i) {
            const int row = run.RowOfItem(i);
            if (run.IsParentEntry(i, row))
                continue;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            run.list.SetCellText(row, kColumnPreview, text);
            if (run.CountPreviewedRow() || !run.AfterRow(i))
                break;
        }
        --active;
        return true;
    });
}

CountingExecutor::~CountingExecutor()
{
    services_.Executors().Set(column_, RunRenameColumns);
}

std::unique_ptr<MemoryFileList> ListOfFiles(int rows)
{
    auto list = std::make_unique<MemoryFileList>();
    for (int i = 0; i < rows; ++i)
        list->AddRow(Text("/tmp/list"), Text::FromBytes(Concatenated("a", std::to_string(i), ".txt")));
    return list;
}

void WaitForPreviews(FunctionPanel& panel)
{
    for (int round = 0; round < 3; ++round) {
        panel.PreviewWorker().WaitUntilIdle(std::chrono::seconds(10));
        QApplication::processEvents();
    }
}
