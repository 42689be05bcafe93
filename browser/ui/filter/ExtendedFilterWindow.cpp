#include "browser/ui/filter/ExtendedFilterWindow.h"

#include "core/config/SettingsSection.h"
#include "core/ui/OwnedWindow.h"
#include "core/ui/Tooltips.h"
#include "ui_ExtendedFilterWindow.h"

#include <QCloseEvent>

#include <cmath>

namespace {

// Date-time values of the store: days since 1899-12-30.
const QDate kDateBase(1899, 12, 30);

double StoredDate(const QDate& date)
{
    return static_cast<double>(kDateBase.daysTo(date));
}

QDate DateOfStored(double value)
{
    return kDateBase.addDays(static_cast<qint64>(std::floor(value)));
}

// Section 扩展过滤器: every box of the window as it was left. Check and radio keys are the names
// of their controls; the lists keep their index, the dates their OLE date.
struct ExtendedFilterBoxes {
    bool words = false;
    bool attributes = false;
    bool date = false;
    bool type = false;
    bool size = false;
    bool brokenShortcut = false;
    bool mainName = false;
    bool emptyFolder = false;
    bool negateWords = false;
    bool negateAttributes = false;
    bool negateDate = false;
    bool negateType = false;
    bool negateSize = false;
    bool negateBrokenShortcut = false;
    bool negateMainName = false;
    bool negateEmptyFolder = false;
    bool ignoreCase = false;
    bool readOnly = false;
    bool hidden = false;
    bool system = false;
    bool folder = false;
    bool archive = false;
    bool containsAttributes = false;
    bool folderAttributesOnly = false;
    bool extension = false;
    bool anyMode = false;
    bool files = false;
    bool folders = false;
    int sizeUnit = 0;
    int sizeDirection = 0;
    int dateKind = 0;
    int dateDirection = 0;
    double date1 = 0;
    double date2 = 0;
    Text sizeText;
    Text wordsText;
    Text passMinimum;
};

SettingsSection<ExtendedFilterBoxes> ExtendedFilterSection()
{
    using S = ExtendedFilterBoxes;
    return {"扩展过滤器",
            {
                {"选择框字数", &S::words},
                {"选择框属性", &S::attributes},
                {"选择框日期", &S::date},
                {"选择框类型", &S::type},
                {"选择框尺寸", &S::size},
                {"选择框无效", &S::brokenShortcut},
                {"选择框主名", &S::mainName},
                {"选择框空夹", &S::emptyFolder},
                {"选择框取反字数", &S::negateWords},
                {"选择框取反属性", &S::negateAttributes},
                {"选择框取反日期", &S::negateDate},
                {"选择框取反类型", &S::negateType},
                {"选择框取反尺寸", &S::negateSize},
                {"选择框取反无效", &S::negateBrokenShortcut},
                {"选择框取反主名", &S::negateMainName},
                {"选择框取反空夹", &S::negateEmptyFolder},
                {"选择框忽略大小写", &S::ignoreCase},
                {"选择框只读", &S::readOnly},
                {"选择框隐藏", &S::hidden},
                {"选择框系统", &S::system},
                {"选择框目录", &S::folder},
                {"选择框存档", &S::archive},
                {"选择框包含属性", &S::containsAttributes},
                {"选择框纯目录属性", &S::folderAttributesOnly},
                {"选择框扩展名", &S::extension},
                {"选择框并行模式", &S::anyMode},
                {"单选框文件", &S::files},
                {"单选框文件夹", &S::folders},
                {"尺寸单位", &S::sizeUnit},
                {"尺寸方向", &S::sizeDirection},
                {"日期类型", &S::dateKind},
                {"日期方向", &S::dateDirection},
                {"日期1", &S::date1, StoredNumberForm::kDateTime},
                {"日期2", &S::date2, StoredNumberForm::kDateTime},
                {"尺寸", &S::sizeText},
                {"字数", &S::wordsText},
                {"通过下限", &S::passMinimum},
            }};
}

}  // namespace

ExtendedFilterWindow::ExtendedFilterWindow(ConfigStore& store, ExtendedFilterHooks hooks, QWidget* owner)
    : QWidget(owner, OwnedWindowFlags()),
      ui(std::make_unique<Ui::ExtendedFilterWindow>()),
      store_(store),
      hooks_(std::move(hooks))
{
    ui->setupUi(this);
    ui->日期框日期数据1->setDate(QDate::currentDate());
    ui->日期框日期数据2->setDate(QDate::currentDate());
    SaveLoadExtendedFilter(false);
    UpdateEnabling();
    SetTooltips();

    // Each enabling rule runs when its controlling box changes.
    const auto watch = [this](QAbstractButton* box) {
        connect(box, &QAbstractButton::toggled, this, &ExtendedFilterWindow::UpdateEnabling);
    };
    for (QAbstractButton* box :
         {ui->选择框字数, ui->选择框属性, ui->选择框日期, ui->选择框尺寸, ui->选择框无效, ui->选择框主名,
          ui->选择框空夹, ui->选择框类型, ui->选择框扩展名, ui->选择框纯目录属性})
        watch(box);
    watch(ui->单选框文件);
    watch(ui->单选框文件夹);
    connect(ui->组合框日期方向, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ExtendedFilterWindow::UpdateEnabling);
    connect(ui->按钮读目录树, &QPushButton::clicked, this, [this] {
        if (hooks_.loadTree)
            hooks_.loadTree();
    });
    connect(ui->按钮选定列表, &QPushButton::clicked, this, [this] {
        if (hooks_.selectPassingRows)
            hooks_.selectPassingRows();
    });
    connect(ui->按钮逐个选定, &QPushButton::clicked, this, [this] {
        if (hooks_.locateRow)
            hooks_.locateRow(ui->选择框向上->isChecked());
    });
    connect(ui->按钮参数, &QPushButton::clicked, this, [this] {
        if (hooks_.showLoadMenu)
            hooks_.showLoadMenu(ui->按钮参数);
    });
}

ExtendedFilterWindow::~ExtendedFilterWindow() = default;

ExtendedFilterSettings ExtendedFilterWindow::Settings() const
{
    ExtendedFilterSettings s;
    if (ui->选择框字数->isChecked()) {
        s.words.enabled = true;
        s.words.keywords = Text::FromQString(ui->编辑框关键字->text());
        s.words.threshold = ui->编辑框通过下限->text().trimmed().toInt();
        s.words.ignoreCase = ui->选择框忽略大小写->isChecked();
        s.words.negate = ui->选择框取反字数->isChecked();
    }
    if (ui->选择框类型->isChecked()) {
        s.type.enabled = true;
        s.type.wantFile = ui->单选框文件->isChecked();
        s.type.subTest = s.type.wantFile ? ui->选择框扩展名->isChecked() : ui->选择框纯目录属性->isChecked();
        s.type.negate = ui->选择框取反类型->isChecked();
    }
    if (ui->选择框属性->isChecked()) {
        s.attributes.enabled = true;
        s.attributes.mask = (ui->选择框只读->isChecked() ? 1 : 0) + (ui->选择框隐藏->isChecked() ? 2 : 0) +
                            (ui->选择框系统->isChecked() ? 4 : 0) + (ui->选择框目录->isChecked() ? 16 : 0) +
                            (ui->选择框存档->isChecked() ? 32 : 0);
        s.attributes.anyBit = ui->选择框包含属性->isChecked();
        s.attributes.negate = ui->选择框取反属性->isChecked();
    }
    if (ui->选择框日期->isChecked()) {
        s.date.enabled = true;
        s.date.which = ui->组合框日期类型->currentIndex();
        s.date.date1 = ui->日期框日期数据1->date();
        s.date.date2 = ui->日期框日期数据2->date();
        s.date.direction = ui->组合框日期方向->currentIndex();
        s.date.negate = ui->选择框取反日期->isChecked();
    }
    if (ui->选择框尺寸->isChecked()) {
        s.size.enabled = true;
        s.size.direction = ui->组合框尺寸方向->currentIndex();
        s.size.unit = ui->组合框尺寸单位->currentIndex();
        s.size.size = ui->编辑框尺寸->text().trimmed().toDouble();
        s.size.negate = ui->选择框取反尺寸->isChecked();
    }
    s.brokenShortcut = {ui->选择框无效->isChecked(), ui->选择框取反无效->isChecked()};
    s.mainName = {ui->选择框主名->isChecked(), ui->选择框取反主名->isChecked()};
    s.emptyFolder = {ui->选择框空夹->isChecked(), ui->选择框取反空夹->isChecked()};
    s.anyMode = ui->选择框并行模式->isChecked();
    return s;
}

void ExtendedFilterWindow::SaveLoadExtendedFilter(bool save)
{
    using S = ExtendedFilterBoxes;
    const std::pair<bool S::*, QAbstractButton*> ticks[] = {
        {&S::words, ui->选择框字数},
        {&S::attributes, ui->选择框属性},
        {&S::date, ui->选择框日期},
        {&S::type, ui->选择框类型},
        {&S::size, ui->选择框尺寸},
        {&S::brokenShortcut, ui->选择框无效},
        {&S::mainName, ui->选择框主名},
        {&S::emptyFolder, ui->选择框空夹},
        {&S::negateWords, ui->选择框取反字数},
        {&S::negateAttributes, ui->选择框取反属性},
        {&S::negateDate, ui->选择框取反日期},
        {&S::negateType, ui->选择框取反类型},
        {&S::negateSize, ui->选择框取反尺寸},
        {&S::negateBrokenShortcut, ui->选择框取反无效},
        {&S::negateMainName, ui->选择框取反主名},
        {&S::negateEmptyFolder, ui->选择框取反空夹},
        {&S::ignoreCase, ui->选择框忽略大小写},
        {&S::readOnly, ui->选择框只读},
        {&S::hidden, ui->选择框隐藏},
        {&S::system, ui->选择框系统},
        {&S::folder, ui->选择框目录},
        {&S::archive, ui->选择框存档},
        {&S::containsAttributes, ui->选择框包含属性},
        {&S::folderAttributesOnly, ui->选择框纯目录属性},
        {&S::extension, ui->选择框扩展名},
        {&S::anyMode, ui->选择框并行模式},
        {&S::files, ui->单选框文件},
        {&S::folders, ui->单选框文件夹},
    };
    const std::pair<int S::*, QComboBox*> indices[] = {{&S::sizeUnit, ui->组合框尺寸单位},
                                                       {&S::sizeDirection, ui->组合框尺寸方向},
                                                       {&S::dateKind, ui->组合框日期类型},
                                                       {&S::dateDirection, ui->组合框日期方向}};
    const std::pair<double S::*, QDateEdit*> dates[] = {{&S::date1, ui->日期框日期数据1},
                                                        {&S::date2, ui->日期框日期数据2}};
    const std::pair<Text S::*, QLineEdit*> texts[] = {{&S::sizeText, ui->编辑框尺寸},
                                                      {&S::wordsText, ui->编辑框关键字},
                                                      {&S::passMinimum, ui->编辑框通过下限}};

    ExtendedFilterBoxes boxes;
    for (const auto& [tick, button] : ticks)
        boxes.*tick = button->isChecked();
    for (const auto& [index, combo] : indices)
        boxes.*index = combo->currentIndex();
    for (const auto& [date, box] : dates)
        boxes.*date = StoredDate(box->date());
    for (const auto& [text, box] : texts)
        boxes.*text = Text::FromQString(box->text());
    if (save) {
        ExtendedFilterSection().Save(store_, boxes);
        return;
    }
    ExtendedFilterSection().Load(store_, boxes);
    for (const auto& [tick, button] : ticks)
        button->setChecked(boxes.*tick);
    for (const auto& [index, combo] : indices)
        if (boxes.*index >= 0 && boxes.*index < combo->count())
            combo->setCurrentIndex(boxes.*index);
    for (const auto& [date, box] : dates)
        box->setDate(DateOfStored(boxes.*date));
    for (const auto& [text, box] : texts)
        box->setText((boxes.*text).toQString());
}

void ExtendedFilterWindow::UpdateEnabling()
{
    const bool words = ui->选择框字数->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(ui->编辑框关键字), static_cast<QWidget*>(ui->编辑框通过下限),
          static_cast<QWidget*>(ui->选择框忽略大小写), static_cast<QWidget*>(ui->选择框取反字数)})
        control->setEnabled(words);
    const bool attributes = ui->选择框属性->isChecked();
    for (QWidget* control : {ui->选择框只读, ui->选择框隐藏, ui->选择框系统, ui->选择框目录, ui->选择框存档,
                             ui->选择框包含属性, ui->选择框取反属性})
        control->setEnabled(attributes);
    const bool date = ui->选择框日期->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(ui->组合框日期类型), static_cast<QWidget*>(ui->日期框日期数据1),
          static_cast<QWidget*>(ui->组合框日期方向), static_cast<QWidget*>(ui->选择框取反日期)})
        control->setEnabled(date);
    ui->日期框日期数据2->setEnabled(date && ui->组合框日期方向->currentIndex() == 3);
    const bool size = ui->选择框尺寸->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(ui->组合框尺寸方向), static_cast<QWidget*>(ui->编辑框尺寸),
          static_cast<QWidget*>(ui->组合框尺寸单位), static_cast<QWidget*>(ui->选择框取反尺寸)})
        control->setEnabled(size);
    ui->选择框取反无效->setEnabled(ui->选择框无效->isChecked());
    ui->选择框取反主名->setEnabled(ui->选择框主名->isChecked());
    ui->选择框取反空夹->setEnabled(ui->选择框空夹->isChecked());

    const bool type = ui->选择框类型->isChecked();
    ui->单选框文件->setEnabled(type);
    ui->单选框文件夹->setEnabled(type);
    const bool files = type && ui->单选框文件->isChecked();
    const bool folders = type && ui->单选框文件夹->isChecked();
    ui->选择框扩展名->setEnabled(files);
    ui->选择框纯目录属性->setEnabled(folders);
    // 反向 acts on the sub-test only.
    ui->选择框取反类型->setEnabled((files && ui->选择框扩展名->isChecked()) ||
                                   (folders && ui->选择框纯目录属性->isChecked()));
}

void ExtendedFilterWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();  // the window stays, hidden
    hide();
    SaveLoadExtendedFilter(true);
    if (hooks_.closed)
        hooks_.closed();
}

void ExtendedFilterWindow::SetTooltips()
{
    const std::pair<QWidget*, const char*> tips[] = {
        {ui->选择框字数, "将关键字拆分成单个字逐字查找文件名"},
        {ui->编辑框关键字, "逐字查找的关键字"},
        {ui->编辑框通过下限, "设定逐字查找的通过下限，当找到次数等于或大于通过下限时，便通过匹配"},
        {ui->选择框忽略大小写, "逐字查找时忽略字母大小写差异"},
        {ui->选择框类型, "类型分文件和文件夹"},
        {ui->单选框文件, "文件通过"},
        {ui->选择框扩展名, "只允许无扩展名的文件通过（取反则只允许有扩展名的文件通过）"},
        {ui->单选框文件夹, "文件夹通过"},
        {ui->选择框纯目录属性, "只允许纯目录属性的文件夹通过（取反则只允许不只包含目录属性的文件夹通过）"},
        {ui->选择框属性, "根据文件属性进行匹配"},
        {ui->选择框只读, "属性意义：只能查看不能改变（删除）内容"},
        {ui->选择框隐藏,
         "属性意义：不被显示（默认）并自动具有只读特性（与文件管理器中的【工具】中的【文件夹选项】中的【查看"
         "】选项卡中的设置有关）"},
        {ui->选择框系统, "属性意义：具有最高的保护级别，自动具有只读、隐藏特性"},
        {ui->选择框存档, "属性意义：在文件建立和修改后由系统自动添加的属性"},
        {ui->选择框目录, "属性意义：文件夹项目自动具有的属性"},
        {ui->选择框包含属性, "若被检索项目的属性值中包含(但不限于)设定的属性值即为通过"},
        {ui->选择框日期, "比较文件创建、修改和访问时间"},
        {ui->组合框日期类型, "选择一个日期类型"},
        {ui->日期框日期数据1, "日期值1"},
        {ui->日期框日期数据2, "日期值2(仅进行之间比较时有效)"},
        {ui->组合框日期方向, "日期比较的方向"},
        {ui->选择框尺寸, "比较文件尺寸"},
        {ui->编辑框尺寸, "要进行比较的尺寸数值"},
        {ui->组合框尺寸方向, "尺寸比较的方向"},
        {ui->组合框尺寸单位, "尺寸单位"},
        {ui->选择框无效, "查找失效的快捷方式（即指向目标不存在）"},
        {ui->选择框主名, "当文件名的前缀与父目录名相同时通过"},
        {ui->选择框空夹, "没有子文件和子目录的文件夹即为空夹"},
        {ui->选择框并行模式, "并行模式为真时，（被启用的过滤项）符合其一便通过,否则需全部符合才算通过"},
        {ui->按钮读目录树, "以过滤参数读入目录树"},
        {ui->按钮选定列表, "以过滤参数选定列表框项目，若要逐个定位，请点击【过滤定位】"},
        {ui->按钮参数, "弹出【读入列表时的参数】设置菜单"},
        {ui->按钮逐个选定, "以过滤参数可逐个定位项目（此功能相当于定位查找功能）"},
        {ui->选择框向上, "选中则向上定位，不选中向下定位"},
    };
    for (const auto& [control, tip] : tips)
        AddTooltip(control, Text::FromUtf8(tip));
}
