#include "panels/ui/TagEditPanel.h"

#include "batch/run/BatchServices.h"
#include "core/services/Messages.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/InfoInputDialog.h"
#include "panels/ui/ComboChoice.h"
#include "panels/ui/WidgetControls.h"
#include "tags/TagEngine.h"
#include "ui_TagEditPanel.h"

#include <QPlainTextEdit>

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2050;

// A field of per-field writing: its value when its box is ticked, else "not set".
Text Ticked(const QAbstractButton* box, const Text& value)
{
    return box->isChecked() ? value : TagFieldNotSet();
}

Text TrueFalse(const QAbstractButton* box)
{
    return box->isChecked() ? "真"_t : "假"_t;
}

}  // namespace

TagEditPanel::TagEditPanel(const PanelContext& context, QWidget* parent)
    : ColumnPanel(ColumnId::TagWrite, context, parent), ui(std::make_unique<Ui::TagEditPanel>())
{
    ui->setupUi(this);
    // The versions sit beside the page tabs, where the tab bar leaves room.
    ui->选择夹->setCornerWidget(ui->版本框, Qt::TopRightCorner);
    ui->编歌词->setFixedHeight(ui->编歌手->sizeHint().height());

    lyricsDialog_ = new CommonFileDialog(this, QStringLiteral("通用对话框1"));
    lyricsDialog_->title = "选择一个包含歌词的纯文本文件"_t;
    lyricsDialog_->filter = "Lrc歌词文件|*.lrc|Txt文本文件|*.txt|全部文件|*.*"_t;
    pictureDialog_ = new CommonFileDialog(this, QStringLiteral("通用对话框2"));
    pictureDialog_->title = "选择一个图像文件作为音频文件的专辑图片"_t;
    pictureDialog_->filter =
        "JPEG 图像|*.jpg;*.jpeg|Bmp、Png 位图|*.bmp;*.png|Gif 图像|*.gif|Tiff 图像|*.tif;*.tiff|"
        "全部图像|*.jpg;*.jpeg;*.bmp;*.png;*.gif;*.tif;*.tiff"_t;

    connect(ui->选择夹, &QTabWidget::currentChanged, this, [this] {
        if (!Filling())
            Refresh();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{ui->选歌手, ui->选歌名, ui->选专辑, ui->选音轨,
                                                      ui->选年代, ui->选流派, ui->选备注, ui->选网址,
                                                      ui->选作曲, ui->选版权, ui->选编码, ui->选描述,
                                                      ui->选演奏, ui->选轨道, ui->选歌词, ui->单1, ui->单2})
        RefreshAndTriggerOnChange(w);
    RefreshAndTriggerOnChange(ui->组歌词来源);
    RefreshAndTriggerOnChange(ui->组指令);
    connect(ui->选图片, &QAbstractButton::toggled, this, [this](bool checked) {
        if (Filling())
            return;
        if (checked)
            ShowStatus(
                "MP3写图片时必须确保500x500或更低，或70KB以下，否则有点不稳定(大图片写入是一定会成功的，但撤销和再次写入往往会混乱，破坏数据，因此请慎用，使用前先转换好图片尺寸！"_t);
        Refresh();
        TriggerAutoPreview();
    });
    for (QAbstractButton* box : {ui->选v1, ui->选v2, ui->选v3})
        connect(box, &QAbstractButton::clicked, this, [this, box] {
            KeepOneTagVersion(box);
            TriggerAutoPreview();
        });
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->编歌手, ui->编歌名, ui->编专辑, ui->编音轨, ui->编备注, ui->编网址, ui->编作曲, ui->编版权,
             ui->编编码, ui->编描述, ui->编演奏, ui->编轨道, ui->编图片})
        TriggerOnChange(w);
    TriggerOnChange(ui->编歌词);
    for (QComboBox* box : {ui->组年代, ui->组流派})
        connect(box, &QComboBox::editTextChanged, this, [this] {
            if (!Filling())
                TriggerAutoPreview();
        });
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->选歌手1,      ui->选歌名1, ui->选专辑1, ui->选音轨1,    ui->选年代1,      ui->选流派1,
             ui->选备注1,      ui->选网址1, ui->选作曲1, ui->选版权1,    ui->选编码1,      ui->选描述1,
             ui->选演奏1,      ui->选轨道1, ui->选歌词1, ui->组合框空格, ui->组合框大小写, ui->组合框全半角,
             ui->组合框繁简体, ui->组1,     ui->组2,     ui->选有数据})
        TriggerOnChange(w);

    ConnectPlaceholderButton(ui->钮元符gs, ui->编歌手);
    ConnectPlaceholderButton(ui->钮元符gm, ui->编歌名);
    ConnectPlaceholderButton(ui->钮元符z, ui->编专辑);
    ConnectPlaceholderButton(ui->钮元符y, ui->编音轨);
    ConnectPlaceholderButton(ui->钮元符t, ui->编图片);
    ConnectPlaceholderButton(ui->钮元符g, ui->编歌词);
    connect(ui->钮图片, &QAbstractButton::clicked, this, &TagEditPanel::PickAlbumPicture);
    connect(ui->钮歌词, &QAbstractButton::clicked, this, &TagEditPanel::PickLyrics);
}

TagEditPanel::~TagEditPanel() = default;

void TagEditPanel::FillLists()
{
    ui->组年代->clear();
    for (int year = kFirstYear; year <= kLastYear; ++year)
        ui->组年代->addItem(QString::number(year));
    ui->组年代->setCurrentIndex(-1);
    ui->组年代->setEditText(QString());

    // A typed name is no choice from the list: it gives way to the first name.
    int chosen = ui->组流派->currentIndex();
    if (chosen >= 0 && ui->组流派->currentText() != ui->组流派->itemText(chosen))
        chosen = -1;
    // The genre language is the program's (its tag engine); a panel without services has none.
    std::shared_ptr<const tags::GenreList> names;
    if (Context().services)
        names = Context().services->Tags().genreNames();
    if (!names || names->empty())
        names = tags::GenreListOf(0);  // the main window has not chosen a language yet
    ui->组流派->clear();
    for (const Text& name : *names)
        ui->组流派->addItem(name.toQString());
    ui->组流派->setCurrentIndex(chosen >= 0 && chosen < ui->组流派->count() ? chosen : 0);
}

void TagEditPanel::KeepOneTagVersion(QWidget* clicked)
{
    int checked = 0;
    for (const QAbstractButton* box : {ui->选v1, ui->选v2, ui->选v3})
        checked += box->isChecked() ? 1 : 0;
    if (checked == 0)
        static_cast<QAbstractButton*>(clicked)->setChecked(true);
}

void TagEditPanel::PickAlbumPicture()
{
    pictureDialog_->fileName = Text();
    if (pictureDialog_->Open())
        ui->编图片->setText(pictureDialog_->fileName.toQString());
}

void TagEditPanel::PickLyrics()
{
    if (ui->组歌词来源->currentIndex() == 1) {
        EditTextInDialog(ui->编歌词, "请输入歌词内容："_t);
        return;
    }
    lyricsDialog_->fileName = Text();
    if (lyricsDialog_->Open())
        SetEditBoxText(ui->编歌词, lyricsDialog_->fileName);
}

void TagEditPanel::Refresh()
{
    const std::pair<QAbstractButton*, std::vector<QWidget*>> ticks[] = {
        {ui->选歌手, {ui->编歌手, ui->钮元符gs}},
        {ui->选歌名, {ui->编歌名, ui->钮元符gm}},
        {ui->选专辑, {ui->编专辑, ui->钮元符z}},
        {ui->选音轨, {ui->编音轨, ui->钮元符y}},
        {ui->选年代, {ui->组年代}},
        {ui->选流派, {ui->组流派}},
        {ui->选备注, {ui->编备注}},
        {ui->选网址, {ui->编网址}},
        {ui->选作曲, {ui->编作曲}},
        {ui->选版权, {ui->编版权}},
        {ui->选编码, {ui->编编码}},
        {ui->选描述, {ui->编描述}},
        {ui->选演奏, {ui->编演奏}},
        {ui->选轨道, {ui->编轨道}},
        {ui->选歌词, {ui->组歌词来源, ui->编歌词, ui->钮元符g, ui->钮歌词}},
        {ui->选图片, {ui->编图片, ui->钮元符t, ui->钮图片}},
    };
    for (const auto& [box, controls] : ticks)
        for (QWidget* control : controls)
            control->setEnabled(box->isChecked());

    // Fixed lyrics may hold several lines; a lyrics file's path is one line.
    const bool fixedLyrics = ui->组歌词来源->currentIndex() == 1;
    ui->编歌词->setLineWrapMode(fixedLyrics ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    ui->编歌词->setVerticalScrollBarPolicy(fixedLyrics ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);

    const bool convertPage = ui->选择夹->currentIndex() == 1;
    const bool copying = convertPage && ui->单2->isChecked();
    for (QWidget* box : std::initializer_list<QWidget*>{ui->选v1, ui->选v2, ui->选v3})
        box->setEnabled(!copying);
    if (!convertPage)
        return;
    const bool converting = ui->单1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->选歌手1, ui->选歌名1, ui->选专辑1, ui->选音轨1, ui->选年代1, ui->选流派1, ui->选备注1,
             ui->选网址1, ui->选作曲1, ui->选版权1, ui->选编码1, ui->选描述1, ui->选演奏1, ui->选轨道1,
             ui->选歌词1, ui->组合框空格, ui->组合框大小写, ui->组合框全半角, ui->组合框繁简体})
        w->setEnabled(converting);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->组1, ui->组2, ui->组指令})
        w->setEnabled(copying);
    ui->选有数据->setEnabled(copying && ComboChoice<TagCopyCommand>(ui->组指令) == TagCopyCommand::Copy);
}

ColumnSettings TagEditPanel::Settings() const
{
    TagEditSettings s;
    if (ui->选择夹->currentIndex() == 0) {
        s.mode = TagEditMode::WriteFields;
        s.artist = Ticked(ui->选歌手, BoxText(ui->编歌手));
        s.title = Ticked(ui->选歌名, BoxText(ui->编歌名));
        s.album = Ticked(ui->选专辑, BoxText(ui->编专辑));
        s.track = Ticked(ui->选音轨, BoxText(ui->编音轨));
        s.year = Ticked(ui->选年代, BoxText(ui->组年代));
        s.genre = Ticked(ui->选流派, BoxText(ui->组流派));
        s.comment = Ticked(ui->选备注, BoxText(ui->编备注));
        s.url = Ticked(ui->选网址, BoxText(ui->编网址));
        s.composer = Ticked(ui->选作曲, BoxText(ui->编作曲));
        s.copyright = Ticked(ui->选版权, BoxText(ui->编版权));
        s.encoder = Ticked(ui->选编码, BoxText(ui->编编码));
        s.description = Ticked(ui->选描述, BoxText(ui->编描述));
        s.performer = Ticked(ui->选演奏, BoxText(ui->编演奏));
        s.trackIndex = Ticked(ui->选轨道, BoxText(ui->编轨道));
        s.lyrics = Ticked(ui->选歌词, BoxText(ui->编歌词));
        s.lyricsFromFile = ui->组歌词来源->currentIndex() != 1;
        s.picturePath = Ticked(ui->选图片, BoxText(ui->编图片));
    } else if (ui->单1->isChecked()) {
        s.mode = TagEditMode::Convert;
        s.artist = TrueFalse(ui->选歌手1);
        s.title = TrueFalse(ui->选歌名1);
        s.album = TrueFalse(ui->选专辑1);
        s.track = TrueFalse(ui->选音轨1);
        s.year = TrueFalse(ui->选年代1);
        s.genre = TrueFalse(ui->选流派1);
        s.comment = TrueFalse(ui->选备注1);
        s.url = TrueFalse(ui->选网址1);
        s.composer = TrueFalse(ui->选作曲1);
        s.copyright = TrueFalse(ui->选版权1);
        s.encoder = TrueFalse(ui->选编码1);
        s.description = TrueFalse(ui->选描述1);
        s.performer = TrueFalse(ui->选演奏1);
        s.trackIndex = TrueFalse(ui->选轨道1);
        s.lyrics = TrueFalse(ui->选歌词1);
        s.trimMode = ComboChoice<SpaceTrim>(ui->组合框空格);
        s.caseMode = ComboChoice<LetterCase>(ui->组合框大小写);
        s.widthMode = ComboChoice<WidthConversion>(ui->组合框全半角);
        s.scriptMode = ComboChoice<ScriptConversion>(ui->组合框繁简体);
    } else {
        s.mode = TagEditMode::CopyVersions;
        s.sourceVersion = ComboChoice<Mp3TagVersion>(ui->组1);
        s.targetVersion = ComboChoice<Mp3TagVersion>(ui->组2);
        s.command = static_cast<TagCopyCommand>(std::max(0, ui->组指令->currentIndex()));
        s.keepExisting = ui->选有数据->isChecked();
        // The copy names its own versions: the target, and for swap and complement the source.
        s.versionFlags = {0, 0, 0};
        if (IsMp3TagVersion(s.targetVersion))
            s.versionFlags[s.targetVersion] = 1;
        if (s.command != TagCopyCommand::Copy && IsMp3TagVersion(s.sourceVersion))
            s.versionFlags[s.sourceVersion] = 1;
        return s;
    }
    s.versionFlags = {ui->选v1->isChecked() ? 1 : 0, ui->选v2->isChecked() ? 1 : 0,
                      ui->选v3->isChecked() ? 1 : 0};
    return s;
}
