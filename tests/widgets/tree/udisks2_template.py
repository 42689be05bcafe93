'''A small stand-in of the disk service (UDisks2) for python3-dbusmock, on a private bus.

Parameter "volumes": a list of "name|device|mount point|file system|label|answer", where the
answer of SetLabel is "ok" (the label is taken), "refuse" (authorisation refused) or
"unsupported" (the file system cannot take a label). Each accepted label is also appended,
one a line, to the file named by the parameter "journal".
'''

import dbus

BUS_NAME = 'org.freedesktop.UDisks2'
MAIN_OBJ = '/org/freedesktop/UDisks2'
MAIN_IFACE = 'org.freedesktop.UDisks2.Manager'
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

BLOCK = 'org.freedesktop.UDisks2.Block'
FILESYSTEM = 'org.freedesktop.UDisks2.Filesystem'

ANSWERS = {
    'ok': "self.UpdateProperties('%s', {'IdLabel': args[0]})\n"
          "open(%r, 'a', encoding='utf-8').write(args[0] + '\\n')",
    'refuse': "raise dbus.exceptions.DBusException('Not authorized to perform operation', "
              "name='org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain')",
    'unsupported': "raise dbus.exceptions.DBusException("
                   "'Don\\'t know how to change label on device of type iso9660', "
                   "name='org.freedesktop.UDisks2.Error.NotSupported')",
}


def byte_string(text):
    return dbus.Array([dbus.Byte(b) for b in text.encode('utf-8') + b'\0'], signature='y')


def load(mock, parameters):
    import dbusmock
    mock.AddProperties(MAIN_IFACE, {'Version': dbus.String('2.9.4', variant_level=1)})
    journal = str(parameters.get('journal', '/dev/null'))
    for volume in parameters.get('volumes', []):
        name, device, mount_point, file_system, label, answer = str(volume).split('|')
        path = MAIN_OBJ + '/block_devices/' + name
        mock.AddObject(path, BLOCK, {
            'Device': byte_string(device),
            'PreferredDevice': byte_string(device),
            'Symlinks': dbus.Array([], signature='ay'),
            'IdType': dbus.String(file_system),
            'IdLabel': dbus.String(label),
        }, [])
        volume_object = dbusmock.get_object(path)
        volume_object.AddProperties(FILESYSTEM, {
            'MountPoints': dbus.Array([byte_string(mount_point)], signature='ay'),
            'Size': dbus.UInt64(0),
        })
        code = ANSWERS[answer]
        if answer == 'ok':
            code = code % (BLOCK, journal)
        volume_object.AddMethod(FILESYSTEM, 'SetLabel', 'sa{sv}', '', code)
