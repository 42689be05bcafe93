#pragma once
// The column 密钥: each file of the run is encrypted or decrypted whole, by DES or RC4, and
// rewritten through a new file renamed over it. A DES decryption whose padding does not come out
// right (every padding byte is checked: a wrong key, a file that was never encrypted) leaves the
// file untouched and fails the row, whose mark names the reason. An empty key is refused before any
// row. Each file's old bytes are kept aside for undo (a wrong key that passes the padding check by
// chance is undone like any change); with the target folder (转移) each file is copied there first,
// the copy is changed, and undo removes the copy. The run reads the CipherColumnSettings record of
// its request.

#include "batch/run/BatchRun.h"

bool RunCipherColumn(BatchRun& run);

// The reasons of a refused run and of a failed decryption.
Text EmptyKeyMessage();
Text WrongKeyReason();
