#pragma once
// The user store on disk: "\user.bxt", one user record a line, the 24 fields joined by ",".
class clssettings {
public:
    // The records the store lists: its indexes are 16-bit. A file's records past them stay on disk as they
    // are, and no new record is made past them.
    static constexpr int maxrecords = 32767;

    // Replaces the whole user store by the file's records. Failures show the error box; the call returns normally.
    void readsettings();
    // Defaults the empty fields of every named record, then rewrites the file whole (atomically). Failures
    // show the error box; the result says whether the file was written, so that a step which cannot be saved
    // leaves nothing behind.
    bool writesettings();
    // Raises, without writing anything, what would keep writesettings from replacing the file: a file the
    // user running the program may not write, anything but a file in its place, a folder that cannot be
    // written. (A full disk shows only when the file is written.)
    void checkwrite();
    // Removes the temporary files of saves killed part-way, beside the user file and in "\uscore".
    void removestalesaves();
};
