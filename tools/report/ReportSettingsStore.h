#pragma once
// The report's stored settings: one record in the file "qv.dat" of the program's settings
// folder (never the current folder). The file holds one "name=value" line per field under a
// first line that names the format; it has no password, as nothing in it is secret.

#include "core/text/Text.h"

#include <optional>
#include <string>

struct ReportStoredSettings {
    Text title;                                           // 标题
    Text remark;                                          // 备注
    int pageNumberPosition = 0;                           // 页号位置
    int paper = 0;                                        // 纸张
    Text fontSize;                                        // 字体大小, as typed
    Text rowsPerPage;                                     // 每页行数, as typed
    bool serial = false;                                  // 增加序号
    int orientation = 0;                                  // 纸张方向: 0 portrait, 1 landscape
    bool defaultColours = false;                          // 默认色
    bool builtInColours = false;                          // 自配色
    bool customRows = false;                              // 自定义行
    bool customColumns = false;                           // 自定义列
    int rowHeader = 0, oddRow = 0, evenRow = 0;           // 行标, 奇行, 偶行
    int columnHeader = 0, oddColumn = 0, evenColumn = 0;  // 列标, 奇列, 偶列
};

class ReportSettingsStore {
public:
    // The store in `folder` (a UTF-8 path); the program's settings folder when empty.
    explicit ReportSettingsStore(std::string folder = std::string());

    bool Exists() const;
    // The record; nothing when the file is missing or is not a store of this kind.
    std::optional<ReportStoredSettings> Read() const;
    // Writes the record (through a temporary file); false when it cannot be written.
    bool Write(const ReportStoredSettings& settings) const;
    // Deletes the store; only a file that is a store of this kind is deleted.
    void Delete() const;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
