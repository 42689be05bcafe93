#pragma once
// Local paths as the file system knows them: their real bytes, which need not be valid UTF-8.
// "/" is never a byte of a multi-byte character in UTF-8 or GBK, so splitting at it is safe.

#include <string>
#include <utility>

// folder + "/" + name, without doubling the root's "/".
std::string JoinFsPath(const std::string& folder, const std::string& name);

// The folder of a local path's bytes, as it is written ("/a/b" -> "/a", "/a" -> "/"; a bare name:
// ".", the current folder).
std::string FsFolderOf(const std::string& fsPath);

// The folder part and the name part of a local path's bytes ("/a/b" -> "/a", "b"; "/a" -> "/", "a").
std::pair<std::string, std::string> SplitFsPath(const std::string& fsPath);

// The user's home folder by its bytes ($HOME when it is a whole path, else the password
// database's), which a home named in GBK keeps; "" when neither names one.
std::string HomeFsPath();
