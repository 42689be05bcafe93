#pragma once
// The value functions of the placeholder kinds that read the row's file, draw random texts,
// format times, extract text, measure media and read tags. Each is named in the pass table
// (PassOrder.cpp) for its roots; the kind or sub-kind of the pass tells them apart.

#include "naming/expand/PassOrder.h"

// 字数, 行数, 空格数, 某符数, 大小, 属性值.
std::optional<Text> EvaluateTextCount(ExpansionCall& call, const StoredDefinition& stored);
std::optional<Text> EvaluateFileSize(ExpansionCall& call, const StoredDefinition& stored);
std::optional<Text> EvaluateAttributes(ExpansionCall& call, const StoredDefinition& stored);
// 随机数字, 随机字母, 随机数母, 随机汉数, 随机汉字 and 随机词组.
std::optional<Text> EvaluateRandomText(ExpansionCall& call, const StoredDefinition& stored);
std::optional<Text> EvaluatePhrase(ExpansionCall& call, const StoredDefinition& stored);
// 系统时间, 创建时间, 修改时间, 访问时间.
std::optional<Text> EvaluateTime(ExpansionCall& call, const StoredDefinition& stored);
// 类型信息, 字体名称.
std::optional<Text> EvaluateTypeName(ExpansionCall& call, const StoredDefinition& stored);
std::optional<Text> EvaluateFontName(ExpansionCall& call, const StoredDefinition& stored);
// 元素区间, 指定行号, 正则匹配, 指定位置.
std::optional<Text> EvaluateExtraction(ExpansionCall& call, const StoredDefinition& stored);
// 图片宽度, 图片高度, 媒体时长, 截取转换, 曲目标签.
std::optional<Text> EvaluatePictureSize(ExpansionCall& call, const StoredDefinition& stored);
std::optional<Text> EvaluateMediaLength(ExpansionCall& call, const StoredDefinition& stored);
std::optional<Text> EvaluateCutConvert(ExpansionCall& call, const StoredDefinition& stored);
std::optional<Text> EvaluateTrackTags(ExpansionCall& call, const StoredDefinition& stored);
