#pragma once
// Moving the passwords that an ini of an older version kept beside its sites into the secret
// store. Writing may wait for the keyring, so it runs on a worker; a password leaves the ini only
// once the store keeps it for good, so a run without a keyring loses none.

#include "browser/tree/DirectoryTreeData.h"

#include <map>
#include <vector>

class ConfigStore;
class SecretStore;

// The passwords still kept in the ini (a copy, safe on any thread).
std::map<Text, Text> CopyIniPasswords(const DirectoryTreeData& data);

// Writes each password into the store under its site key, on the calling thread; returns the
// keys whose password the store now keeps for good.
std::vector<Text> WriteIniPasswordsToStore(const std::map<Text, Text>& passwords, SecretStore& secrets);

// Forgets those passwords in the data and removes their keys from the ini (on the UI thread,
// which owns the configuration store).
void ForgetMovedIniPasswords(ConfigStore& store, DirectoryTreeData& data, const std::vector<Text>& keptKeys);
