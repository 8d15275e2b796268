#pragma once

// Time, dates and files.

#include <string>

// Seconds since an arbitrary start, as a real with sub-millisecond resolution.
double Timer();
std::string DateStr(); // "MM-DD-YYYY"
std::string TimeStr(); // "HH:MM:SS"
// Both texts from one reading of the clock, so that a row written at midnight never pairs
// one day's date with the next day's time. They are worked out once a second and copied
// into the strings given, whose room is reused: for a row per frame.
void DateTimeStr(std::string& date, std::string& time);
// The folder of the running program, without a trailing separator.
std::string GetProjectDir();
// Folder separator of this system ("\\" on Windows, "/" elsewhere).
std::string PathSeparator();

// 1 when the file exists (size in bytes), 0 when not.
int GetFileInfo(const std::string& path, long long& size);
// Splits a path into drive ("" outside Windows), folder (with its trailing
// separator) and file name.
void SplitPath(const std::string& path, std::string& drive, std::string& folder,
               std::string& fileName);

// Appends bytes to a file exactly as given (no line-end translation), creating it
// when missing. Returns the count written or -1.
int AppendToFile(const std::string& path, const std::string& bytes);
// Same, through a file the caller keeps open between calls (for per-row recording):
// OpenAppendFile returns a positive handle or -1.
int OpenAppendFile(const std::string& path);
int WriteAppendFile(int handle, const std::string& bytes);
int CloseAppendFile(int handle);
// Reads a whole file; -1 when it cannot be read.
int ReadWholeFile(const std::string& path, std::string& bytes);
// Writes a whole file through a temporary file in the same folder, renamed over the
// target, so a failed write leaves the old file whole. 0 or -1.
int WriteFileReplacing(const std::string& path, const std::string& bytes);
int RemoveFile(const std::string& path);
// A fresh name for a temporary file in the system's temporary folder; empty when no such
// file can be made there (also when the folder does not exist).
std::string TemporaryFileName(const std::string& suffix);
