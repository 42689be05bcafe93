#pragma once
// The recent filter texts of the filter box 编辑框过滤, newest first. The box shows them followed
// by two fixed items, "--------" and "清空全部", which are not part of the history.

#include "core/text/Text.h"

#include <QObject>

#include <vector>

class FilterHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxTexts = 30;
    static constexpr int kTextsKeptWhenFull = 27;

    // The stored form (key 过滤文本历史 of section 过滤): the texts joined by "[/n]".
    static Text DefaultStoredText();
    static Text SeparatorItem();  // "--------"
    static Text ClearAllItem();   // "清空全部"

    const std::vector<Text>& Texts() const { return texts_; }

    // AddFilterHistory: puts the text first, dropping older entries equal to it without regard
    // to ASCII letter case; beyond 30 texts only the newest 27 stay. An empty text changes nothing.
    void Add(const Text& text);
    void Clear();

    void Restore(const Text& stored);
    Text Stored() const;

signals:
    void Changed();

private:
    std::vector<Text> texts_;
};
