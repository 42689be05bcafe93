#include "panels/ui/FileTimePanel.h"

#include "batch/columns/FileTimeSettings.h"
#include "platform/FileTimes.h"
#include "ui_FileTimePanel.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace {

QDateTime NowInWholeSeconds()
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

}  // namespace

FileTimePanel::FileTimePanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::FileTimes, context, parent), ui(std::make_unique<Ui::FileTimePanel>())
{
    ui->setupUi(this);
    for (QWidget* box : {ui->选择框置创建, ui->选择框置修改, ui->选择框置访问})
        connect(qobject_cast<QAbstractButton*>(box), &QAbstractButton::toggled, this, [this] {
            if (!Filling())
                Refresh();
        });
    const std::pair<QAbstractButton*, QDateTimeEdit*> clocks[] = {
        {ui->链接读创建, ui->日期框创建}, {ui->链接读修改, ui->日期框修改}, {ui->链接读访问, ui->日期框访问}};
    for (const auto& [link, picker] : clocks) {
        connect(link, &QAbstractButton::pressed, picker,
                [picker] { picker->setDateTime(NowInWholeSeconds()); });
        picker->installEventFilter(this);
        if (QLineEdit* edit = picker->findChild<QLineEdit*>())
            edit->installEventFilter(this);
    }
    connect(ui->链接读创建1, &QAbstractButton::pressed, this, &FileTimePanel::ReadCurrentRowTimes);
    for (QAbstractButton* link : {ui->链接读创建, ui->链接读修改, ui->链接读访问, ui->链接读创建1})
        link->setCursor(Qt::PointingHandCursor);
}

FileTimePanel::~FileTimePanel() = default;

void FileTimePanel::PrepareControls()
{
    // A fresh panel (no stored text) shows the time it was made.
    for (QDateTimeEdit* picker : {ui->日期框创建, ui->日期框修改, ui->日期框访问}) {
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        picker->setDateTime(NowInWholeSeconds());
    }
}

ColumnSettings FileTimePanel::Settings() const
{
    FileTimeSettings s;
    s.setCreated = ui->选择框置创建->isChecked();
    s.created = ui->日期框创建->dateTime();
    s.setModified = ui->选择框置修改->isChecked();
    s.modified = ui->日期框修改->dateTime();
    s.setAccessed = ui->选择框置访问->isChecked();
    s.accessed = ui->日期框访问->dateTime();
    return s;
}

void FileTimePanel::Refresh()
{
    // Linux cannot set a creation time: the box cannot be ticked, only a stored tick cleared.
    ui->选择框置创建->setEnabled(ui->选择框置创建->isChecked());
    ui->日期框创建->setEnabled(false);
    ui->链接读创建->setEnabled(false);
    ui->日期框修改->setEnabled(ui->选择框置修改->isChecked());
    ui->链接读修改->setEnabled(ui->选择框置修改->isChecked());
    ui->日期框访问->setEnabled(ui->选择框置访问->isChecked());
    ui->链接读访问->setEnabled(ui->选择框置访问->isChecked());
}

void FileTimePanel::ReadCurrentRowTimes()
{
    const std::string path = CurrentRowPath();
    if (path.empty())
        return;
    QDateTime created, modified, accessed;
    if (!platform::ReadFileTimes(path, &created, &modified, &accessed))
        return;  // the pickers keep their values
    ui->日期框创建->setDateTime(created);
    ui->日期框修改->setDateTime(modified);
    ui->日期框访问->setDateTime(accessed);
}

bool FileTimePanel::eventFilter(QObject* watched, QEvent* event)
{
    auto* picker = qobject_cast<QDateTimeEdit*>(watched);
    if (!picker && watched->parent())
        picker = qobject_cast<QDateTimeEdit*>(watched->parent());  // its edit line
    const bool rightPress = event->type() == QEvent::MouseButtonPress &&
                            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    if (picker && event->type() == QEvent::ContextMenu)
        return true;  // the right button switches the style instead
    if (picker && rightPress) {
        const QDateTime kept = picker->dateTime();
        picker->setCalendarPopup(!picker->calendarPopup());
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        picker->setDateTime(kept);
        return true;
    }
    return ColumnPanel::eventFilter(watched, event);
}
