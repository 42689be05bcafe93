// The assistant's layout: the header strip, the rows of syntax buttons, the tab control and the
// vertical chain of each page (header row, box, splitter bar, next header row ...).

#include "tools/ui/RegexAssistantWindow.h"

#include "ui_RegexAssistantWindow.h"

#include <QResizeEvent>
#include <QVariant>

#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>

namespace {

using ChainLink = RegexChainLink;

int Bottom(const QWidget* widget)
{
    return widget->y() + widget->height();
}

void SetTopAndHeight(QWidget* widget, int top, int height)
{
    widget->setGeometry(widget->x(), top, widget->width(), std::max(height, 0));
}

// The height a box keeps at the least: two lines of text, or a row of results.
constexpr int kSmallestBox = 40;

// What a chain needs from its frame's top to its bottom with every box at its smallest.
int ChainMinimum(QWidget* firstBox, const std::vector<ChainLink>& links)
{
    int height = firstBox->y() + kSmallestBox + 10;
    for (const ChainLink& link : links)
        height += link.splitter->height() + link.header->height() + kSmallestBox;
    return height;
}

// Where the user put a splitter (dragged, or as it was when the window closed): it stands there
// whenever the frame is tall enough.
int WantedTop(const QWidget* splitter)
{
    const QVariant wanted = splitter->property("wantedTop");
    return wanted.isValid() ? wanted.toInt() : splitter->y();
}

void LayOutChain(QWidget* frame, QWidget* firstBox, const std::vector<ChainLink>& links, int width)
{
    // A splitter stands where it was put unless a box below it would then be smaller than its
    // least; a short window (a size another window stored) moves it up for the time being.
    std::vector<int> highest;  // each splitter's top with every box above it at its least
    int top = firstBox->y() + kSmallestBox;
    for (const ChainLink& link : links) {
        highest.push_back(top);
        top += link.splitter->height() + link.header->height() + kSmallestBox;
    }
    int limit = frame->height() - 10;
    for (size_t i = links.size(); i-- > 0;) {
        QWidget* splitter = links[i].splitter;
        const int lowest = limit - kSmallestBox - links[i].header->height() - splitter->height();
        splitter->move(splitter->x(), std::max(std::min(WantedTop(splitter), lowest), highest[i]));
        limit = splitter->y();
    }
    const auto boxEnd = [&](size_t next) {
        return next < links.size() ? links[next].splitter->y() : frame->height() - 10;
    };
    firstBox->setFixedWidth(width);
    SetTopAndHeight(firstBox, firstBox->y(), boxEnd(0) - firstBox->y());
    for (size_t i = 0; i < links.size(); ++i) {
        const ChainLink& link = links[i];
        link.splitter->setFixedWidth(width);
        const int rowTop = Bottom(link.splitter) + 1;
        for (QWidget* label : link.smallLabels)
            label->move(label->x(), rowTop);
        link.header->setFixedWidth(width);
        link.header->move(link.header->x(), rowTop);
        const int boxTop = Bottom(link.header) - 1;
        link.box->setFixedWidth(width);
        SetTopAndHeight(link.box, boxTop, boxEnd(i + 1) - boxTop);
    }
}

}  // namespace

void RegexAssistantWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOutRegexAssistant();
}

int RegexAssistantWindow::LayOutSyntaxButtons()
{
    // Buttons wrap onto further rows where the window is too narrow for one, so none is cut off.
    const int rowHeight = ui->超级按钮->height();
    int left = ui->超级按钮->x();
    int top = ui->超级按钮->y();
    for (QToolButton* button : syntaxButtons_) {
        if (left + button->width() > width() && left > ui->超级按钮->x()) {
            left = ui->超级按钮->x();
            top += rowHeight;
        }
        button->move(left, top);
        button->show();
        left += button->width();
    }
    return top + rowHeight;
}

void RegexAssistantWindow::LayOutHeader()
{
    // The links and the batch boxes stand at the right of the strip; on a narrow window they move
    // left (up to the logo) so the filter box stays whole.
    constexpr int kClusterLeft = 560;  // where the form puts them, and where it ends
    constexpr int kClusterRight = 1010;
    constexpr int kLogoRight = 240;
    const int shift = std::clamp(width() - 8 - kClusterRight, kLogoRight - kClusterLeft, 0);
    const int step = kClusterLeft + shift - ui->超级链接框2->x();  // from where they are now
    QWidget* const cluster[] = {ui->超级链接框2,    ui->超级链接框3, ui->标签28,
                                ui->组合框文件编码, ui->标签30,      ui->编辑框过滤};
    for (QWidget* widget : cluster)
        widget->move(widget->x() + step, widget->y());
}

void RegexAssistantWindow::LayOutRegexAssistant()
{
    const int w = width();
    const int h = height();
    ui->图片框底座->setGeometry(0, 0, w, ui->图片框底座->height());
    LayOutHeader();
    ui->标签12->setGeometry(0, 88, w, ui->标签12->height());
    int tabTop = LayOutSyntaxButtons() + 1;
    // The option bar stands in the tab row, right of the tabs; where the window is too narrow for
    // both it takes a row of its own above the tabs.
    constexpr int kOptionBarLeft = 292;  // where the form puts it
    const int besideTabs = std::max(kOptionBarLeft, ui->选择夹->tabBar()->sizeHint().width() + 12);
    if (besideTabs + ui->框4->width() <= w) {
        ui->框4->move(besideTabs, tabTop + 2);
    } else {
        ui->框4->move(0, tabTop);
        tabTop += ui->框4->height() + 2;
    }
    ui->选择夹->setGeometry(0, tabTop, w, std::max(h - tabTop, 0));
    ui->框4->raise();
    LayOutPages();
    KeepEveryControlShown(tabTop);
}

void RegexAssistantWindow::KeepEveryControlShown(int tabTop)
{
    // The window is never smaller than what shows each control, whatever size it was given (the
    // placement it shares with the text reader and the picture viewer holds theirs): the header
    // strip's cluster beside the logo, the option bar on a row of its own, and every box of each
    // page at its least below the syntax buttons that this width wraps onto rows.
    constexpr int kHeaderWidth = 240 + (1010 - 560) + 8;  // see LayOutHeader
    const int width = std::max(kHeaderWidth, ui->框4->width());
    const std::vector<ChainLink> extract = ExtractChain();
    const std::vector<ChainLink> replace = ReplaceChain();
    const int pages =
        std::max({ChainMinimum(ui->编辑框提取文本, extract), ChainMinimum(ui->编辑框替换文本, replace),
                  ui->语法->y() + 3 * kSmallestBox + 10});
    // The tab row and the frames around a page (1 pixel each side of the page's frame).
    const int chrome = ui->选择夹->tabBar()->sizeHint().height() +
                       2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, ui->选择夹) + 2;
    const QSize least(width, tabTop + chrome + pages);
    if (minimumSize() != least)
        setMinimumSize(least);
}

std::vector<RegexChainLink> RegexAssistantWindow::ExtractChain() const
{
    return {{ui->分隔条_提取1, {ui->标签22, ui->标签8, ui->标签9}, ui->标签1, ui->编辑框提取表达式},
            {ui->分隔条_提取2,
             {ui->标签13, ui->标签19, ui->标签提取, ui->标签批量提取},
             ui->标签3,
             ui->提取结果}};
}

std::vector<RegexChainLink> RegexAssistantWindow::ReplaceChain() const
{
    return {{ui->分隔条_替换1, {ui->标签25, ui->标签14, ui->标签15}, ui->标签6, ui->编辑框匹配表达式},
            {ui->分隔条_替换2, {ui->标签24, ui->标签16, ui->标签17}, ui->标签4, ui->编辑框替换表达式},
            {ui->分隔条_替换3, {ui->标签18, ui->标签替换, ui->标签批量替换}, ui->标签7, ui->编辑框替换结果}};
}

void RegexAssistantWindow::LayOutPages()
{
    for (auto [page, frame] :
         {std::pair<QWidget*, QWidget*>{ui->页提取, ui->框1}, {ui->页替换, ui->框2}, {ui->页语法, ui->框3}})
        frame->setGeometry(1, 0, std::max(page->width() - 2, 0), std::max(page->height() - 2, 0));
    const int width = std::max(ui->框1->width() - 2 * ui->编辑框提取文本->x(), 0);
    for (QWidget* header : {ui->标签2, ui->标签5})
        header->setFixedWidth(width);
    LayOutChain(ui->框1, ui->编辑框提取文本, ExtractChain(), width);
    LayOutChain(ui->框2, ui->编辑框替换文本, ReplaceChain(), width);
    for (auto [batch, header] :
         {std::pair<QWidget*, QWidget*>{ui->标签批量提取, ui->标签3}, {ui->标签批量替换, ui->标签7}})
        batch->move(header->x() + header->width() - batch->width(), batch->y());
    ui->语法->setGeometry(ui->语法->x(), ui->语法->y(), width,
                          std::max(ui->框3->height() - 10 - ui->语法->y(), 0));
}

std::pair<int, int> RegexAssistantWindow::SplitterBounds(QWidget* splitter) const
{
    // A splitter stays below the top of the box above it and above the next splitter (or the
    // frame's bottom), leaving each box some height.
    const std::vector<QWidget*> extract = {ui->编辑框提取文本, ui->分隔条_提取1, ui->分隔条_提取2};
    const std::vector<QWidget*> replace = {ui->编辑框替换文本, ui->分隔条_替换1, ui->分隔条_替换2,
                                           ui->分隔条_替换3};
    for (const std::vector<QWidget*>* chain : {&extract, &replace}) {
        const auto at = std::find(chain->begin(), chain->end(), splitter);
        if (at == chain->end())
            continue;
        const int lowest =
            (*(at - 1))->y() + (at - 1 == chain->begin() ? 0 : (*(at - 1))->height() + 20) + 20;
        const int limit = at + 1 == chain->end() ? splitter->parentWidget()->height() - 10 : (*(at + 1))->y();
        return {lowest, limit - 60};
    }
    return {splitter->y(), splitter->y()};
}
