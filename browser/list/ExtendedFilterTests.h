#pragma once
// Engine 5 of the list filter: the tests of the extended filter window as one plain record, and
// the filter that runs them for an item. The enabled tests run in a fixed order, the cheap ones on
// the name first, and the first deciding result ends the evaluation: with anyMode the first
// passing test admits the item, otherwise the first failing one refuses it. No FTP item passes.

#include "browser/list/FilterState.h"

#include <QDate>

#include <memory>

struct ExtendedFilterSettings {
    struct Words {
        bool enabled = false;
        Text keywords;
        int threshold = 3;
        bool ignoreCase = false;
        bool negate = false;
    };
    struct Type {
        bool enabled = false;
        bool wantFile = true;
        bool subTest = false;  // a file without extension, or a folder of the directory bit alone
        bool negate = false;
    };
    struct Attributes {
        bool enabled = false;
        int mask = 0;  // 1 只读, 2 隐藏, 4 系统, 16 目录, 32 存档
        bool anyBit = false;
        bool negate = false;
    };
    struct Date {
        bool enabled = false;
        int which = 1;  // 0 created, 1 modified, 2 accessed
        QDate date1;
        QDate date2;
        int direction = 1;  // 0 之前, 1 当天, 2 之后, 3 之间
        bool negate = false;
    };
    struct Size {
        bool enabled = false;
        double size = 0;
        int unit = 0;       // a power of 1024: 0 bytes .. 6 EB
        int direction = 0;  // 0 小于, 1 等于, 2 约等, 3 大于
        bool negate = false;
    };
    struct Flag {
        bool enabled = false;
        bool negate = false;
    };

    Words words;
    Type type;
    Attributes attributes;
    Date date;
    Size size;
    Flag brokenShortcut;
    Flag mainName;
    Flag emptyFolder;
    bool anyMode = false;  // 并行模式
};

class ExtendedFilterTests : public ExtendedFilter {
public:
    explicit ExtendedFilterTests(ExtendedFilterSettings settings) : settings_(std::move(settings)) {}
    // EvaluateExtendedFilter: `path` is the item's full path ("/" separated) as shown, `name` its
    // name, `fsPath` its real bytes (empty: found from `path`, where a name in GBK is typed as
    // it shows).
    bool Evaluate(const Text& path, const Text& name, const std::string& fsPath) const override;
    const ExtendedFilterSettings& Settings() const { return settings_; }

private:
    ExtendedFilterSettings settings_;
};

std::shared_ptr<const ExtendedFilter> MakeExtendedFilter(ExtendedFilterSettings settings);
