#pragma once
// The state of one expansion (one template for one row) that the placeholder kinds share:
// the row's name parts, the definition being evaluated, the caches of the current pass and
// the per-call resources, which live until the expansion ends.

#include "naming/expand/RowNameParts.h"
#include "naming/store/PlaceholderStore.h"

#include <QDateTime>

#include <cstdint>
#include <optional>

class RenameEngine;

// Shared by the definitions of one root during one pass; only values that do not depend on a
// definition's parameters go here.
struct PassCaches {
    std::optional<int64_t> number;      // size, attribute word, media length
    std::optional<QDateTime> dateTime;  // the instant of a time root
    std::optional<Text> text;           // type name, font name, a file's text, a digest
};

class ExpansionCall {
public:
    ExpansionCall(RenameEngine& engine, RowNameParts parts) : engine(engine), parts(std::move(parts)) {}
    ExpansionCall(const ExpansionCall&) = delete;
    ExpansionCall& operator=(const ExpansionCall&) = delete;

    RenameEngine& engine;
    RowNameParts parts;

    // The pass in progress.
    int slot = -1;
    int kind = -1;
    int subKind = 0;
    PassCaches pass;

    // The definition being evaluated: its 0-based position within its root's list and a copy
    // of its items.
    int currentIndex = 0;
    PlaceholderDefinition items;

    // Whether the row is a folder; looked up once, on the first question, unless given.
    bool IsFolder();

    // The decoded text of the row's file (byte-order mark decoding, else GBK), read on the first
    // use and kept for the rest of the call. Empty when wantText is false; the first `limit` bytes
    // when limit is non-zero, the character the limit falls in kept whole. An unreadable file or
    // an FTP row is an empty text.
    Text OpenOrReadFile(bool wantText, int64_t limit = 0);

private:
    std::optional<Text> fileText_;
};
