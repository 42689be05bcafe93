#include "tags/GenreTables.h"

#include "core/text/TextSearch.h"

#include <array>
#include <string_view>

namespace tags {

namespace {

struct GenrePair {
    std::string_view chinese;  // UTF-8 source text
    std::string_view english;
};

constexpr std::array<GenrePair, kGenreNameCount> kGenres = {{
    {"蓝调", "Blues"},
    {"经典摇滚", "Classic Rock"},
    {"乡村", "Country"},
    {"舞曲", "Dance"},
    {"迪斯科", "Disco"},
    {"乡土", "Funk"},
    {"车库摇滚", "Grunge"},
    {"街舞(嘻哈乐)", "Hip-Hop"},
    {"爵士", "Jazz"},
    {"金属", "Metal"},
    {"新世纪", "New Age"},
    {"传统", "Oldies"},
    {"其他", "Other"},
    {"流行", "Pop"},
    {"节奏蓝调", "R&B"},
    {"说唱", "Rap"},
    {"雷鬼", "Reggae"},
    {"摇滚", "Rock"},
    {"科技舞曲", "Techno"},
    {"工业", "Industrial"},
    {"另类说唱", "Alternative"},
    {"斯卡", "Ska"},
    {"死亡金属", "Death Metal"},
    {"恶作剧", "Pranks"},
    {"电影原声带", "Soundtrack"},
    {"欧洲数字乐", "Euro-Techno"},
    {"氛围", "Ambient"},
    {"迷幻舞曲", "Trip-Hop"},
    {"人声", "Vocal"},
    {"乡土爵士", "Jazz+Funk"},
    {"融合", "Fusion"},
    {"恍惚", "Trance"},
    {"古典", "Classical"},
    {"乐器", "Instrumental"},
    {"酸", "Acid"},
    {"室内舞曲", "House"},
    {"游戏", "Game"},
    {"声音剪辑", "Sound Clip"},
    {"福音", "Gospel"},
    {"杂音", "Noise"},
    {"另类摇滚", "Altern Rock"},
    {"低音吉他", "Bass"},
    {"灵魂", "Soul"},
    {"朋克", "Punk"},
    {"太空", "Space"},
    {"冥想", "Meditative"},
    {"流行乐器", "Instrumental Pop"},
    {"摇滚乐器", "Instrumental Rock"},
    {"民族", "Ethnic"},
    {"哥特式", "Gothic"},
    {"暗潮", "Darkwave"},
    {"数字工业", "Techno-Industrial"},
    {"电子", "Electronic"},
    {"流行民谣", "Pop-Folk"},
    {"欧洲舞曲", "Eurodance"},
    {"梦幻", "Dream"},
    {"南方摇滚", "Southern Rock"},
    {"喜剧", "Comedy"},
    {"异教狂热", "Cult"},
    {"黑帮", "Gangsta"},
    {"排行前 40 名", "Top40"},
    {"基督教说唱", "Christian Rap"},
    {"流行/乡土", "Pop/Funk"},
    {"丛林", "Jungle"},
    {"本土原生", "Native American"},
    {"歌厅", "Cabaret"},
    {"新浪潮", "New Wave"},
    {"迷幻", "Psychadelic"},
    {"锐舞", "Rave"},
    {"表演曲目", "Showtunes"},
    {"预告片", "Trailer"},
    {"低保真", "Lo-Fi"},
    {"部落", "Tribal"},
    {"酸性朋克", "Acid Punk"},
    {"酸性爵士", "Acid Jazz"},
    {"波尔卡舞", "Polka"},
    {"复古", "Retro"},
    {"音乐剧", "Musical"},
    {"摇滚", "Rock&Roll"},
    {"重摇滚", "Hard Rock"},
    {"民谣", "Folk"},
    {"民谣摇滚", "Folk-Rock"},
    {"国家民谣", "National Folk"},
    {"摇摆乐", "Swing"},
    {"快速融合", "Fast Fusion"},
    {"比波普", "Bebob"},
    {"拉丁", "Latin"},
    {"复兴", "Revival"},
    {"凯尔特", "Celtic"},
    {"蓝草", "Bluegrass"},
    {"先锋", "Avantgarde"},
    {"哥特摇滚", "Gothic Rock"},
    {"前卫摇滚", "Progressive Rock"},
    {"魔幻摇滚", "Psychedelic Rock"},
    {"交响摇滚", "Symphonic Rock"},
    {"慢摇滚", "Slow Rock"},
    {"大乐队", "Big Band"},
    {"合唱", "Chorus"},
    {"轻音乐", "Easy Listening"},
    {"声音学", "Acoustic"},
    {"幽默曲", "Humour"},
    {"演说", "Speech"},
    {"香颂", "Chanson"},
    {"歌剧", "Opera"},
    {"室内乐", "Chamber Music"},
    {"奏鸣曲", "Sonata"},
    {"交响曲", "Symphony"},
    {"低沉摇摆", "Booty Bass"},
    {"普里默斯", "Primus"},
    {"情色", "Porn Groove"},
    {"讽刺", "Satire"},
    {"慢拍舞步", "Slow Jam"},
    {"俱乐部", "Club"},
    {"探戈", "Tango"},
    {"桑巴", "Samba"},
    {"民俗", "Folklore"},
    {"情歌", "Ballad"},
    {"强力情歌", "Power Ballad"},
    {"节奏灵魂乐", "Rhythmic Soul"},
    {"自由风格", "Freestyle"},
    {"二重奏", "Duet"},
    {"朋克摇滚", "Punk Rock"},
    {"鼓独奏", "Drum Solo"},
    {"无伴奏和声", "Acapella"},
    {"电子舞曲", "Euro-House"},
    {"舞厅", "Dance Hall"},
    {"果阿", "Goa"},
    {"鼓及低音", "Drum&Bass"},
    {"酒吧慢摇", "Club-House"},
    {"硬核朋克", "Hardcore"},
    {"恐怖", "Terror"},
    {"独立音乐", "Indie"},
    {"英式吉他流行", "Brit Pop"},
    {"黑人朋克", "Negerpunk"},
    {"波兰朋克", "Polsk Punk"},
    {"打击乐", "Beat"},
    {"基督徒黑帮说唱", "Christian Gangsta Rap"},
    {"重金属", "Heavy Metal"},
    {"黑金属", "Black Metal"},
    {"混合音乐", "Crossover"},
    {"当代基督教", "Contemporary Christian"},
    {"基督教摇滚", "Christian Rock"},
    {"梅伦格舞", "Merengue"},
    {"莎莎舞", "Salsa"},
    {"鞭击金属", "Trash Metal"},
    {"动漫", "Anime"},
    {"流行爵士", "JPop"},
    {"合成器流行", "Synth Pop"},
    {"造翼者", "Wingmakers"},
}};

std::shared_ptr<const GenreList> BuildList(int language)
{
    auto list = std::make_shared<GenreList>();
    list->reserve(kGenres.size());
    for (const GenrePair& g : kGenres) {
        const Text chinese = Text::FromUtf8(g.chinese);
        const Text english = Text::FromUtf8(g.english);
        if (language == 1)
            list->push_back(chinese);
        else if (language == 2)
            list->push_back(english);
        else
            list->push_back(chinese + Text("(") + english + Text(")"));
    }
    return list;
}

struct AllLists {
    std::shared_ptr<const GenreList> byLanguage[3] = {BuildList(0), BuildList(1), BuildList(2)};
};

const AllLists& Lists()
{
    static const AllLists lists;  // built once, safely, by whichever thread asks first
    return lists;
}

}  // namespace

std::shared_ptr<const GenreList> GenreListOf(int language)
{
    if (language < 0 || language > 2)
        language = 0;
    return Lists().byLanguage[language];
}

int GenreCodeOfName(const Text& name)
{
    for (const auto& list : Lists().byLanguage)
        for (int code = 0; code < kId3v1GenreCodeCount; ++code)
            if (EqualsIgnoringCase((*list)[code].view(), name.view()))
                return code;
    return -1;
}

}  // namespace tags
