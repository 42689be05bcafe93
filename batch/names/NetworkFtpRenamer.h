#pragma once
// The FTP branch of the rename run and its undo over the network layer: installs the renamer of
// LocalRename.h. Called once at start-up.

void InstallNetworkFtpRenamer();
