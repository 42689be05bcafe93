#pragma once
// The window 目标文件夹出现重复，请选择处理方式！: the times and sizes of both files and four
// answers; its close box skips the file.

#include "batch/fileops/DuplicatePrompt.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DuplicatePromptWindow;
}

class DuplicatePromptWindow : public QDialog {
    Q_OBJECT
public:
    // The paths are the files' real bytes.
    DuplicatePromptWindow(const std::string& sourcePath, const std::string& existingPath, QWidget* owner);
    ~DuplicatePromptWindow() override;

    // The answer and the state of 本次不再询问 once the window has closed.
    DuplicatePromptReply Reply() const;

private:
    void Answer(int answer);

    std::unique_ptr<Ui::DuplicatePromptWindow> ui;
    int answer_ = kDuplicateSkip;
};

// The prompt host of the window layer: shows the window modally over the owner, on the UI thread
// (a copying worker waits for the answer). Its owner hands it to the batch services' prompt.
class QtDuplicatePromptHost : public QObject, public DuplicatePromptHost {
    Q_OBJECT
public:
    // Must be constructed on the UI thread.
    explicit QtDuplicatePromptHost(QWidget* owner = nullptr);
    DuplicatePromptReply AskDuplicateTarget(const std::string& sourcePath,
                                            const std::string& existingPath) override;

private:
    QWidget* owner_;
};
