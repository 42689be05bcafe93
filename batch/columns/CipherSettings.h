#pragma once
// The settings record of the column 密钥, as its panel hands it to the run. The key lives only
// here, for the run: it is never written to the settings text, a scheme or the clipboard.

#include "batch/cipher/FileCipher.h"
#include "core/text/Text.h"

struct CipherColumnSettings {
    bool encrypt = true;
    CipherAlgorithm algorithm = CipherAlgorithm::Des;
    Text key;
};
