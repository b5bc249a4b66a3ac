// The file layer of the file commands: open by folder and name, read or write a byte count,
// close, split a path. Nothing is reported; a refused open leaves the handle null and every
// other function does nothing with a null handle.
//
// A load opens the file for reading only, so read-only files load. A save writes a new file
// beside the chosen one and puts it in place only when every write succeeded, at close; until
// then, and after any failure, the existing file is untouched. A save over a symbolic link
// writes the file the link names. In a folder that takes no new file, a file the user may
// write is rewritten in place at close, with the whole image collected first and the old
// content put back if that write fails. Each save first
// removes the temporary files of saves killed before their end in that folder.
#pragma once

// Rooms of the folder and name holders of the file commands, terminator included. A text that
// does not fit is refused, never shortened: a shortened path could name another file.
constexpr long kXPlatDirRoom = 1024;
constexpr long kXPlatNameRoom = 512;

// Joins folder and name (folder first, nothing between; the folder ends with '/') and opens
// the file; stores the handle, or null, through handle.
void XPlatFileOpen(const char* name, const char* folder, void** handle, bool write);
// Reads up to byteCount bytes; answers how many were read (0 for a null handle).
long XPlatFileRead(void* handle, char* destination, long byteCount);
// Writes byteCount bytes; a failure makes the close discard the save.
void XPlatFileWrite(void* handle, const char* source, long byteCount);
// Sets a user extended attribute of the file being saved (before it is put in place) as a
// text; a file system without such attributes leaves the save as it is.
void XPlatFileSetAttribute(void* handle, const char* name, const char* value);
// The text of an extended attribute of the file at path (links followed) into value (room
// bytes, terminated); false when it has none, it does not fit, or attributes are not kept.
bool XPlatGetAttribute(const char* path, const char* name, char* value, long room);
// Closes the file; for a save whose writes all succeeded, replaces the chosen file by it.
void XPlatFileClose(void* handle);
// Copies what follows the last '/' into name (room kXPlatNameRoom) and what precedes it, with
// the '/', into folder (room kXPlatDirRoom). A path without '/', or whose parts do not fit,
// changes neither.
void XPlatGetFileNameAndDir(const char* path, char* name, char* folder);
