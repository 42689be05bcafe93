#include "tags/id3v2/Id3v22Ids.h"

#include <array>
#include <utility>

namespace tags::id3v2 {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 68> kIds = {{
    {"BUF", "RBUF"},
    {"CNT", "PCNT"},
    {"COM", "COMM"},
    {"CRA", "AENC"},
    {"ETC", "ETCO"},
    {"EQU", "EQUA"},
    {"GEO", "GEOB"},
    {"IPL", "IPLS"},
    {"LNK", "LINK"},
    {"MCI", "MCDI"},
    {"MLL", "MLLT"},
    {"PIC", "APIC"},
    {"POP", "POPM"},
    {"REV", "RVRB"},
    {"RVA", "RVAD"},
    {"SLT", "SYLT"},
    {"STC", "SYTC"},
    {"TAL", "TALB"},
    {"TBP", "TBPM"},
    {"TCM", "TCOM"},
    {"TCO", "TCON"},
    {"TCR", "TCOP"},
    {"TDA", "TDAT"},
    {"TDY", "TDLY"},
    {"TEN", "TENC"},
    {"TFT", "TFLT"},
    {"TIM", "TIME"},
    {"TKE", "TKEY"},
    {"TLA", "TLAN"},
    {"TLE", "TLEN"},
    {"TMT", "TMED"},
    {"TOA", "TOPE"},
    {"TOF", "TOFN"},
    {"TOL", "TOLY"},
    {"TOR", "TORY"},
    {"TOT", "TOAL"},
    {"TP1", "TPE1"},
    {"TP2", "TPE2"},
    {"TP3", "TPE3"},
    {"TP4", "TPE4"},
    {"TPA", "TPOS"},
    {"TPB", "TPUB"},
    {"TRC", "TSRC"},
    {"TRD", "TRDA"},
    {"TRK", "TRCK"},
    {"TSI", "TSIZ"},
    {"TSS", "TSSE"},
    {"TT1", "TIT1"},
    {"TT2", "TIT2"},
    {"TT3", "TIT3"},
    {"TXT", "TEXT"},
    {"TXX", "TXXX"},
    {"TYE", "TYER"},
    {"UFI", "UFID"},
    {"ULT", "USLT"},
    {"WAF", "WOAF"},
    {"WAR", "WOAR"},
    {"WAS", "WOAS"},
    {"WCM", "WCOM"},
    {"WCP", "WCOP"},
    {"WPB", "WPUB"},
    {"WXX", "WXXX"},
    // Sort orders and the compilation flag as one widely used player writes them in 2.2 tags.
    {"TCP", "TCMP"},
    {"TST", "TSOT"},
    {"TSA", "TSOA"},
    {"TSP", "TSOP"},
    {"TS2", "TSO2"},
    {"TSC", "TSOC"},
}};

}  // namespace

std::string V23IdOfV22(std::string_view id)
{
    for (const auto& [v22, v23] : kIds)
        if (v22 == id)
            return std::string(v23);
    return {};
}

std::string PicToApic(std::string_view pic)
{
    if (pic.size() < 4)
        return {};
    std::string format(pic.substr(1, 3));
    std::string lower;
    for (char c : format) {
        if (c >= 'A' && c <= 'Z')
            lower += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            lower += c;
    }
    format = lower;
    const std::string mime = format == "jpg" ? "image/jpeg" : "image/" + format;
    std::string out;
    out += pic[0];  // text encoding of the description
    out += mime;
    out += '\0';
    out += pic.substr(4);  // picture type, description, picture data
    return out;
}

}  // namespace tags::id3v2
