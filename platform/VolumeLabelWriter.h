#pragma once
// Writes a volume's label through the system's disk service (UDisks2 on the system bus): the
// block object whose file system is mounted at the mount point (else the one whose device is
// the mount's device) is asked to set its label, which the service does for the file systems
// it knows, asking the user for authorisation where its policy wants it.
//
// The call blocks until the service answers (the user may be typing a password meanwhile):
// call it on a worker thread, never on the UI thread. Each call opens its own connection, so
// that the address is read afresh: DBUS_SYSTEM_BUS_ADDRESS when set, else the system's default.

#include <string>

namespace platform {

enum class VolumeLabelOutcome {
    Written,
    NoService,      // no system bus, or no disk service on it
    NotManaged,     // the service knows no file system mounted there
    NotSupported,   // the file system cannot take a label (or the service cannot write it)
    NotAuthorized,  // authorisation was refused or dismissed
    Failed,         // any other refusal; see detail
};

struct VolumeLabelResult {
    VolumeLabelOutcome outcome = VolumeLabelOutcome::Failed;
    std::string fileSystem;  // the file system type the service reports ("vfat"), when known
    std::string detail;      // the service's or the bus's own message, UTF-8
};

// mountPoint and device are the mount's own ("/media/anna/USB", "/dev/sdb1"); the label is UTF-8.
VolumeLabelResult WriteVolumeLabel(const std::string& mountPoint, const std::string& device,
                                   const std::string& label);

}  // namespace platform
