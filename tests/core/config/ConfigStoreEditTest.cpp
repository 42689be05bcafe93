// Changes of the ini text, checked byte for byte in the file on disk.
#include "ConfigTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct WriteCase {
    const char* name;
    std::string before;
    std::string section, key, value;
    std::string after;
};

const WriteCase kWriteCases[] = {
    {"first write into an empty file", "", "S", "k", "v", "[S]\r\nk=v"},
    {"missing section is appended", "[A]\r\nk=v", "B", "x", "y", "[A]\r\nk=v\r\n[B]\r\nx=y"},
    {"existing key is replaced", "[S]\r\nk=old\r\nj=1", "S", "k", "new", "[S]\r\nk=new\r\nj=1"},
    {"empty value keeps the key line", "[S]\r\nk=old", "S", "k", "", "[S]\r\nk="},
    {"new key goes after the blank lines, before the next header", "[A]\r\na=1\r\n\r\n[B]\r\nb=2", "A", "n",
     "3", "[A]\r\na=1\r\n\r\nn=3\r\n[B]\r\nb=2"},
    {"header text inside a value is no header", "[T]\r\nk=[S]\r\n[U]\r\nu=1", "S", "k", "v",
     "[T]\r\nk=[S]\r\n[U]\r\nu=1\r\n[S]\r\nk=v"},
    {"same key of a later section is not taken", "[A]\r\nx=1\r\n[B]\r\nk=2", "A", "k", "9",
     "[A]\r\nx=1\r\nk=9\r\n[B]\r\nk=2"},
    {"value with '=' is replaced whole", "[S]\r\nk=a=b\r\n[T]", "S", "k", "c=d", "[S]\r\nk=c=d\r\n[T]"},
    {"first of two equal headers is used", "[S]\r\nk=1\r\n[S]\r\nk=2", "S", "k", "3",
     "[S]\r\nk=3\r\n[S]\r\nk=2"},
    {"header not at a line start is skipped", "x[S]\r\n[S]\r\nk=1", "S", "k", "2", "x[S]\r\n[S]\r\nk=2"},
    {"a line starting with '[' ends the section for insertion", "[S]\r\na=1\r\n[junk\r\nb=2", "S", "n", "3",
     "[S]\r\na=1\r\nn=3\r\n[junk\r\nb=2"},
    {"key under a broken header line still belongs to the section", "[S]\r\na=1\r\n[junk\r\nb=2", "S", "b",
     "9", "[S]\r\na=1\r\n[junk\r\nb=9"},
    {"letter case of keys counts", "[S]\r\nK=1", "S", "k", "2", "[S]\r\nK=1\r\nk=2"},
    {"longer key with the same start is another key", "[S]\r\nkk=1", "S", "k", "2", "[S]\r\nkk=1\r\nk=2"},
    {"text ending in CR LF", "[A]\r\n", "B", "x", "y", "[A]\r\n\r\n[B]\r\nx=y"},
    {"Chinese names and values", "[主界面]\r\n宽度=800", "主界面", "标题", "批量处理",
     "[主界面]\r\n宽度=800\r\n标题=批量处理"},
};

class WriteCases : public IniFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteCases, FileHoldsTheEditedText)
{
    const WriteCase& c = GetParam();
    OpenWith(c.before);
    EXPECT_EQ(store.WriteValue(U(c.section), U(c.key), U(c.value)), ConfigStore::kDone);
    EXPECT_EQ(FileText(), U(c.after));
    EXPECT_EQ(store.GetWholeText(), U(c.after));
    EXPECT_EQ(store.ReadValue(U(c.section), U(c.key), Text("default")), U(c.value));
}

INSTANTIATE_TEST_SUITE_P(Config, WriteCases, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

struct ReadCase {
    std::string text, section, key;
    std::string expected;  // "<default>" when the default must come back
};

const ReadCase kReadCases[] = {
    {"[S]\r\nk=", "S", "k", ""},
    {"[S]\r\nk=a=b\r\nj=2", "S", "k", "a=b"},
    {"[S]\r\nk=v", "T", "k", "<default>"},
    {"[S]\r\nj=v", "S", "k", "<default>"},
    {"[T]\r\nk=[S]\r\nj=1", "S", "j", "<default>"},
    {"[A]\r\nx=1\r\n[B]\r\nk=2", "A", "k", "<default>"},
    {"[S]\r\nk=1\r\n[S]\r\nk=2", "S", "k", "1"},
    {"k=v\r\n[S]", "S", "k", "<default>"},
    {"[S]\r\nK=1", "S", "k", "<default>"},
    {"[S]\r\nkk=1\r\nk=2", "S", "k", "2"},
    {"[S]", "S", "k", "<default>"},
    {"[S]\r\n\r\n\r\nk=v\r\n", "S", "k", "v"},
    {"[S]x\r\nk=v", "S", "k", "v"},  // a header is found by its start
};

TEST(ConfigRead, Cases)
{
    for (const ReadCase& c : kReadCases) {
        ConfigStore store;
        store.SetWholeText(U(c.text));
        const std::string expected = c.expected == "<default>" ? "DEF" : c.expected;
        EXPECT_EQ(store.ReadValue(U(c.section), U(c.key), Text("DEF")), U(expected))
            << c.text << " / " << c.section << " / " << c.key;
    }
}

TEST(ConfigRead, EmptyValueReadsAsDefaultOnlyWhenAsked)
{
    ConfigStore store;
    store.SetWholeText(Text("[S]\r\nk="));
    EXPECT_EQ(store.ReadValue(Text("S"), Text("k"), Text("d"), false), Text());
    EXPECT_EQ(store.ReadValue(Text("S"), Text("k"), Text("d"), true), Text("d"));
}

struct ChangeCase {
    const char* what;  // "delete", "renameSection", "renameKey"
    std::string before;
    std::string a, b, c;
    int result;
    std::string after;
};

const ChangeCase kChangeCases[] = {
    {"delete", "[A]\r\na=1\r\n[S]\r\nk=v\r\n[T]\r\nt=1", "S", "", "", 0, "[A]\r\na=1\r\n[T]\r\nt=1"},
    {"delete", "[A]\r\na=1\r\n[S]\r\nk=v", "S", "", "", 0, "[A]\r\na=1\r\n"},
    {"delete", "[S]\r\nk=v", "S", "", "", 0, ""},
    {"delete", "[S]\r\nk=v\r\nj=w", "S", "k", "", 0, "[S]\r\nj=w"},
    {"delete", "[S]\r\nj=w\r\nk=v\r\n[T]", "S", "k", "", 0, "[S]\r\nj=w\r\n[T]"},
    {"delete", "[S]\r\nj=w\r\n[T]\r\nk=v", "S", "k", "", 2, "[S]\r\nj=w\r\n[T]\r\nk=v"},
    {"delete", "[S]\r\nj=w", "S", "k", "", 2, "[S]\r\nj=w"},
    {"delete", "[A]\r\nx=[S]", "S", "", "", 1, "[A]\r\nx=[S]"},
    {"renameSection", "[A]\r\nx=[S]\r\n[S]\r\nk=v", "S", "R", "", 0, "[A]\r\nx=[S]\r\n[R]\r\nk=v"},
    {"renameSection", "[S]\r\nk=v", "S", "", "", 0, "[]\r\nk=v"},
    {"renameSection", "[S]\r\nk=v", "Q", "R", "", 1, "[S]\r\nk=v"},
    {"renameKey", "[S]\r\nk=v\r\n[T]\r\nj=1", "S", "k", "新键", 0, "[S]\r\n新键=v\r\n[T]\r\nj=1"},
    {"renameKey", "[S]\r\nk=v\r\n[T]\r\nj=1", "S", "j", "x", 2, "[S]\r\nk=v\r\n[T]\r\nj=1"},
    {"renameKey", "[S]\r\nk=v", "Q", "k", "x", 1, "[S]\r\nk=v"},
    {"renameKey", "[S]\r\nk=v", "S", "k", "", 0, "[S]\r\n=v"},
};

class ChangeCases : public IniFileTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeCases, ResultAndFile)
{
    const ChangeCase& c = GetParam();
    OpenWith(c.before);
    const std::string what = c.what;
    int result = -9;
    if (what == "delete")
        result = store.Delete(U(c.a), U(c.b));
    else if (what == "renameSection")
        result = store.RenameSection(U(c.a), U(c.b));
    else
        result = store.RenameKey(U(c.a), U(c.b), U(c.c));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(FileText(), U(c.after));
    EXPECT_EQ(store.GetWholeText(), U(c.after));
}

INSTANTIATE_TEST_SUITE_P(Config, ChangeCases, ::testing::ValuesIn(kChangeCases), [](const auto& info) {
    return std::string(info.param.what) + std::to_string(info.index);
});

TEST(ConfigEdit, RememberedSectionIsForgottenAfterStructuralChanges)
{
    // Reading S remembers where its header is; a deletion before it moves the header, so the
    // next write must find it again instead of writing at the old place.
    ConfigStore store;
    store.SetWholeText(Text("[A]\r\na=1\r\n[S]\r\nk=1"));
    EXPECT_EQ(store.ReadValue(Text("S"), Text("k")), Text("1"));
    EXPECT_EQ(store.Delete(Text("A"), Text()), ConfigStore::kDone);
    EXPECT_EQ(store.WriteValue(Text("S"), Text("k"), Text("2")), ConfigStore::kDone);
    EXPECT_EQ(store.GetWholeText(), Text("[S]\r\nk=2"));
    EXPECT_EQ(store.RenameSection(Text("S"), Text("LongerName")), ConfigStore::kDone);
    EXPECT_EQ(store.WriteValue(Text("LongerName"), Text("j"), Text("3")), ConfigStore::kDone);
    EXPECT_EQ(store.GetWholeText(), Text("[LongerName]\r\nk=2\r\nj=3"));
}

TEST(ConfigEdit, KeyThatCannotBeFoundAfterItsInsertionGivesUp)
{
    // The inserted line "[y]" + CR LF + "z=" starts with a header line, so the key is never
    // found in its section; inserting it again and again would never end.
    RecordingHost host;
    ConfigStore store;
    store.SetWholeText(Text("[S]\r\na=1"));
    EXPECT_EQ(store.WriteValue(Text("S"), Text("[y]\r\nz"), Text("v")), ConfigStore::kFailed);
    EXPECT_EQ(store.GetWholeText(), Text("[S]\r\na=1\r\n[y]\r\nz="));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, U("配置模块出现意外，可能导致无法正常保存！详情请咨询Zelk。"));
    EXPECT_EQ(host.messages[0].buttons, kButtonsOk | kIconWarning);
    EXPECT_EQ(host.messages[1].text, store.GetWholeText());
    EXPECT_EQ(host.messages[1].buttons, kButtonsOk);
}

TEST(ConfigEdit, SetWholeTextReplacesOrAppends)
{
    ConfigStore store;
    store.SetWholeText(Text("[A]\r\na=1"));
    store.SetWholeText(Text("\r\n[B]\r\nb=2"), true);
    EXPECT_EQ(store.ReadValue(Text("B"), Text("b")), Text("2"));
    store.SetWholeText(Text("[C]"));
    EXPECT_EQ(store.GetWholeText(), Text("[C]"));
    EXPECT_EQ(store.ReadValue(Text("A"), Text("a"), Text("none")), Text("none"));
}

}  // namespace
