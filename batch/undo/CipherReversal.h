#pragma once
// The reversal of a file rewritten whole by 密钥 (CipherUndoEntry): the cipher run the other way
// with the run's key gives the old bytes back, and only a file still as the run left it, whose
// result has the digest recorded before the run, gets them (with its old times).

#include "batch/run/RunProgress.h"
#include "batch/undo/UndoRecord.h"

#include <string>
#include <string_view>

// The digest that tells the old bytes again (SHA-256).
std::string CipherUndoDigest(std::string_view bytes);

// False, naming the file and why, when it was left as it is.
bool ReverseCipher(const CipherUndoEntry& entry, RunProgress& progress);
