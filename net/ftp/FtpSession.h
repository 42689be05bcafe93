#pragma once
// The program's one FTP connection, shared by the list loader, the directory tree's workers, the
// batch run and the UI thread.
//
// One curl easy handle per session keeps the control connection open between tasks. A recursive
// mutex guards it: each operation takes it, and a caller that needs several operations to meet
// the same site and folder holds an FtpSessionLock across them. Closing never waits for that
// mutex and never frees the handle under a worker: it raises an abort flag that curl's progress
// callback answers, and the handle is freed by whoever holds the session when its call returns.

#include "net/ftp/FtpEntry.h"
#include "net/ftp/FtpRenameResult.h"
#include "net/ftp/FtpSite.h"

#include <functional>
#include <mutex>
#include <vector>

class FtpSession;

// Holds the session for a compound operation on the calling thread.
class FtpSessionLock {
public:
    FtpSessionLock();
    ~FtpSessionLock();
    FtpSessionLock(const FtpSessionLock&) = delete;
    FtpSessionLock& operator=(const FtpSessionLock&) = delete;
};

// Whether the session is open: the last connection attempt succeeded, nothing closed it, and the
// server has not hung up (looked at without a command; a session the server dropped is closed
// here, so that the caller connects anew).
bool IsFtpConnected();

// The server's reply that ended the last failed connection attempt ("530 Login incorrect."), empty
// when it gave none.
Text LastFtpConnectFailureReply();

// Opens the session for the site with the given password (closing an open one first). A port of
// 0 means 21. Logs in, learns whether the server sends UTF-8 names and lists with MLSD, and
// makes "/" the current folder. `stopRequested`, when given, is asked about once a second while
// the attempt waits for the server; true abandons the attempt.
bool OpenFtpConnection(const FtpSite& site, const Text& password, std::function<bool()> stopRequested = {});

// Closes the session. Safe from any thread at any time: an operation in progress on another
// thread is aborted and the handle is freed when that operation returns.
void CloseFtpConnection();

// CloseFtpConnection when a connection attempt is pending (the stop button and a new list task
// end such an attempt; an open, idle session stays).
void CloseFtpConnectionIfConnecting();

// The key of the site the last successful connection was made for; closing keeps it.
Text ConnectedFtpSiteKey();
void SetConnectedFtpSiteKey(const Text& key);

// Makes `remotePath` (absolute, "/" the root) the current folder when the server can enter it.
bool SetFtpDirectory(const Text& remotePath);
Text CurrentFtpDirectory();

// Whether the last failed call failed because the server refused it (a missing folder, no
// permission) rather than because the connection broke.
bool LastFtpFailureWasRefusal();

// The entries of the current folder whose names match the wildcard pattern ("*" and "?"; "*"
// takes every name) and whose attributes meet the mask; "." and ".." are never delivered.
// Returns the number of entries; 0 also when the listing failed or the session is closed.
int ListFtpEntries(const Text& pattern, int mask, std::vector<FtpEntry>& entries);

// The same for any folder, without changing the current one; false when it cannot be listed.
bool ListFtpFolder(const Text& remotePath, std::vector<FtpEntry>& entries);

// The server's identity of a folder (the MLST "unique" fact); empty when the server tells none.
Text FtpFolderUniqueId(const Text& remotePath);

// Renames `remotePath` to `newRemotePath` (absolute paths) with RNFR/RNTO. Refuses without a
// command when the target's name is taken in its folder, when the folder cannot be listed to
// check that, or when either path holds CR, LF or NUL. Because listings may leave names out
// (dot-files), the target is also asked for directly (FtpItemPresence); a name that begins with
// "." and that none of its ways can tell apart from a free one is refused. A command the server
// refuses gives its reply as the reason; a connection that breaks once the commands went out
// gives an uncertain result, which only a look at both names afterwards can settle; one that
// broke before (the check could not list) says connectionLost. Within a rename run (below) the
// folder's listing is the run's, and only a target beginning with "." is asked for directly.
FtpRenameResult FtpRenameInSession(const Text& remotePath, const Text& newRemotePath);

// The renames between these two calls belong to one run: each folder is listed the first time
// the run renames there, and the run's renames keep its names up to date. A refusal of the
// server (the names changed behind the run) and a new connection list it again.
void BeginFtpRenameRun();
void EndFtpRenameRun();

enum class FtpPresence { Present, Absent, Unknown };

// Whether an item of that absolute path is on the server: its folder's listing names it, else
// the item is asked for directly: with MLST, else by a "LIST -a" that the server honours, else
// MDTM (and SIZE) for a file. Unknown when the folder cannot be listed, or for a name beginning
// with "." that none of these can tell apart from a missing one.
FtpPresence FtpItemPresence(const Text& remotePath);

// Remote folder and file commands on the open session; false when none is open.
bool CreateFtpDirectory(const Text& remotePath);
bool RemoveFtpFolder(const Text& remotePath);
bool DeleteFtpFile(const Text& remotePath);
