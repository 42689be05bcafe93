// Tree settings in the ini: defaults of a fresh file, a round trip, and passwords that never
// stay in the file.
#include "browser/tree/TreeSettings.h"

#include "browser/tree/IniPasswordMove.h"
#include "browser/tree/TreeFtpSites.h"
#include "core/config/ConfigStore.h"
#include "core/secrets/KeychainBackend.h"
#include "core/secrets/KeyringSecretStore.h"
#include "support/FakeKeyrings.h"
#include "support/TempDir.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct Loaded {
    DirectoryTreeData data;
    TreeDisplayOptions options;
    TreeStartSettings start;
};

void LoadFrom(ConfigStore& store, Loaded& loaded, const Text& programFolder = Text("/prog"))
{
    LoadTreeConfig(store, programFolder, loaded.data, loaded.options, loaded.start);
}

std::string IniText(const std::filesystem::path& ini)
{
    return Text::FromBytes(ReadFileBytes(ini)).ToUtf8();
}

}  // namespace

TEST(TreeSettings, FreshIniGivesProgramFolderAndNoSite)
{
    TempDir dir;
    ConfigStore store;
    store.Open(Text::FromFsName((dir / "t.ini").string()));
    Loaded loaded;
    LoadFrom(store, loaded);
    ASSERT_EQ(loaded.data.virtualFolders.size(), 1u);
    EXPECT_EQ(loaded.data.virtualFolders[0].path, Text("/prog"));
    EXPECT_EQ(loaded.data.virtualFolders[0].name, "本程序所在目录"_t);
    EXPECT_TRUE(loaded.data.ftpSites.empty());  // no built-in site, no built-in credentials
    EXPECT_TRUE(loaded.options.hideHiddenFolders);
    EXPECT_FALSE(loaded.options.hideHome);
    EXPECT_TRUE(loaded.options.goToLastPath);
    EXPECT_EQ(loaded.options.HiddenAttributeMask(), 2);
    EXPECT_TRUE(loaded.start.startFolder.empty());
}

TEST(TreeSettings, RoundTripKeepsFoldersSitesAndChecksButNoPassword)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "keep");
    std::filesystem::create_directory(dir / "gone");
    const Text keep = Text::FromFsName((dir / "keep").string());
    const Text gone = Text::FromFsName((dir / "gone").string());
    const auto ini = dir / "t.ini";
    MemorySecretStore secrets;
    {
        ConfigStore store;
        store.Open(Text::FromFsName(ini.string()));
        DirectoryTreeData data;
        data.virtualFolders = {{keep, "工作"_t}, {Text(), Text("blanked")}, {gone, Text()}};
        FtpSite site;
        site.name = "站点"_t;
        site.address = Text("ftp.example.org");
        site.user = Text("anna");
        site.port = 2121;
        site.passive = true;
        data.ftpSites = {site};
        secrets.Write(FtpSiteKey(site), Text("s3cret"));
        TreeDisplayOptions options;
        options.hideSystemRoot = true;
        options.hideHiddenFolders = false;
        options.hideReadOnlyFolders = true;
        options.goToLastPath = false;
        SaveTreeConfig(store, data, options, keep);
    }
    std::filesystem::remove(dir / "gone");
    const std::string text = IniText(ini);
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    EXPECT_EQ(text.find("密码"), std::string::npos);

    ConfigStore store;
    store.Open(Text::FromFsName(ini.string()));
    Loaded loaded;
    LoadFrom(store, loaded);
    ASSERT_EQ(loaded.data.virtualFolders.size(), 1u);  // the blanked and the vanished are left out
    EXPECT_EQ(loaded.data.virtualFolders[0].path, keep);
    EXPECT_EQ(loaded.data.virtualFolders[0].name, "工作"_t);
    ASSERT_EQ(loaded.data.ftpSites.size(), 1u);
    const FtpSite& site = loaded.data.ftpSites[0];
    EXPECT_EQ(site.name, "站点"_t);
    EXPECT_EQ(site.address, Text("ftp.example.org"));
    EXPECT_EQ(site.user, Text("anna"));
    EXPECT_EQ(site.port, 2121);
    EXPECT_TRUE(site.passive);
    EXPECT_EQ(secrets.Read(FtpSiteKey(site)), Text("s3cret"));
    EXPECT_TRUE(loaded.options.hideSystemRoot);
    EXPECT_FALSE(loaded.options.hideHiddenFolders);
    EXPECT_EQ(loaded.options.HiddenAttributeMask(), 1);
    EXPECT_FALSE(loaded.options.goToLastPath);
    EXPECT_EQ(loaded.start.startFolder, keep);
}

// An ini of an older version kept passwords beside its sites. Each stays there until the secret
// store keeps it for good: a run without a keyring (no D-Bus session) loses none, and a later
// run with a keyring moves it and removes it from the file.
TEST(TreeSettings, PasswordOfAnOldIniStaysUntilTheSecretStoreKeepsIt)
{
    TempDir dir;
    const auto ini = dir / "old.ini";
    const std::string old =
        "[远程夹]\r\n项目数=2\r\n用户 1=bob\r\n密码 1=hunter2\r\n端口 1=21\r\n被动 1=假\r\n地址 "
        "1=10.0.0.5\r\n名称 1=\r\n"
        "用户 2=eve\r\n密码 2=pw-of-eve\r\n端口 2=990\r\n被动 2=真\r\n地址 2=10.0.0.5\r\n名称 2=旧站";
    WriteFileBytes(ini, Text::FromUtf8(old).bytes());

    // A run without a D-Bus session: the desktop keyring cannot keep anything.
    {
        AppWithoutSessionBus app;
        InstallSecretStore(std::make_unique<KeyringSecretStore>(
            std::make_shared<KeychainBackend>(Text("zelkbrenvik-test")), std::chrono::seconds(3)));
        ConfigStore store;
        store.Open(Text::FromFsName(ini.string()));
        Loaded loaded;
        LoadFrom(store, loaded);
        ASSERT_EQ(loaded.data.ftpSites.size(), 2u);
        EXPECT_EQ(loaded.data.ftpSites[1].port, 990);
        EXPECT_TRUE(loaded.data.ftpSites[1].passive);
        const std::vector<Text> kept =
            WriteIniPasswordsToStore(CopyIniPasswords(loaded.data), SecretStoreObject());
        EXPECT_TRUE(kept.empty());
        ForgetMovedIniPasswords(store, loaded.data, kept);
        // The connection still gets the password, and saving keeps it beside its site.
        const TreeFtpSites sites(loaded.data);
        EXPECT_EQ(sites.PasswordOf(loaded.data.ftpSites[0]), Text("hunter2"));
        EXPECT_EQ(sites.PasswordOf(loaded.data.ftpSites[1]), Text("pw-of-eve"));
        SaveTreeConfig(store, loaded.data, loaded.options, Text());
        InstallSecretStore(nullptr);
    }
    EXPECT_NE(IniText(ini).find("密码 1=hunter2"), std::string::npos);
    EXPECT_NE(IniText(ini).find("密码 2=pw-of-eve"), std::string::npos);

    // A later run whose keyring keeps them: both move, under keys that tell the ports apart, and
    // leave the file at once, not only at the next save.
    auto keyring = std::make_shared<AnsweringKeyring>();
    InstallSecretStore(LastingTestStore(keyring));
    {
        ConfigStore store;
        store.Open(Text::FromFsName(ini.string()));
        Loaded loaded;
        LoadFrom(store, loaded);
        const std::vector<Text> kept =
            WriteIniPasswordsToStore(CopyIniPasswords(loaded.data), SecretStoreObject());
        EXPECT_EQ(kept, (std::vector<Text>{Text("bob@10.0.0.5"), Text("eve@10.0.0.5:990")}));
        ForgetMovedIniPasswords(store, loaded.data, kept);
        EXPECT_TRUE(loaded.data.iniPasswords.empty());
    }
    EXPECT_EQ(keyring->Entries(), (std::map<Text, Text>{{Text("bob@10.0.0.5"), Text("hunter2")},
                                                        {Text("eve@10.0.0.5:990"), Text("pw-of-eve")}}));
    EXPECT_EQ(IniText(ini).find("hunter2"), std::string::npos);
    EXPECT_EQ(IniText(ini).find("密码"), std::string::npos);
    InstallSecretStore(nullptr);
}

// A save that changes nothing leaves the file as it was, wherever the sections stand and whatever
// line break ends it; a save with fewer sites drops the keys of the others and of a password the
// secret store keeps, and leaves the other sections where they were.
TEST(TreeSettings, SavingTheSitesKeepsTheirSectionInPlace)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "music");
    const std::string music = (dir / "music").string();
    const auto ini = dir / "t.ini";
    const std::string sites =
        "[远程夹]\r\n项目数=2\r\n用户 1=anna\r\n端口 1=21\r\n被动 1=真\r\n地址 1=ftp.example.org\r\n名称 "
        "1=镜像\r\n"
        "用户 2=bob\r\n密码 2=hunter2\r\n端口 2=2121\r\n被动 2=假\r\n地址 2=192.0.2.7\r\n名称 2=内网\r\n";
    const std::string rest =
        "[不显示节点]\r\n我的文档=假\r\n系统夹=假\r\n虚拟夹=假\r\nFTP  "
        "夹=假\r\n隐藏文件夹=真\r\n系统文件夹=假\r\n"
        "只读文件夹=假\r\n[其他]\r\n启动时转到上次路径=真\r\n启动目录=" +
        music;
    const std::string folders = "[虚拟夹]\r\n项目数=1\r\n路径 1=" + music + "\r\n名称 1=音乐\r\n";
    for (const std::string& original :
         {folders + sites + "[列表]\r\n宽=3\r\n" + rest, folders + rest + "\r\n" + sites,
          folders + rest + "\r\n" + sites + "\r\n"}) {
        WriteFileBytes(ini, Text::FromUtf8(original).bytes());
        for (int start = 0; start < 3; ++start) {
            ConfigStore store;
            store.Open(Text::FromFsName(ini.string()));
            Loaded loaded;
            LoadFrom(store, loaded);
            SaveTreeConfig(store, loaded.data, loaded.options, Text::FromFsName(music));
        }
        EXPECT_EQ(IniText(ini), original);
    }

    WriteFileBytes(ini, Text::FromUtf8(folders + sites + rest).bytes());
    {
        ConfigStore store;
        store.Open(Text::FromFsName(ini.string()));
        Loaded loaded;
        LoadFrom(store, loaded);
        loaded.data.ftpSites.resize(1);
        loaded.data.iniPasswords.clear();
        SaveTreeConfig(store, loaded.data, loaded.options, Text::FromFsName(music));
    }
    EXPECT_EQ(IniText(ini), folders +
                                "[远程夹]\r\n项目数=1\r\n用户 1=anna\r\n端口 1=21\r\n被动 1=真\r\n地址 "
                                "1=ftp.example.org\r\n名称 1=镜像\r\n" +
                                rest);
}
