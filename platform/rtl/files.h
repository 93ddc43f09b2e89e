#pragma once
// Path and file helpers. Paths use "/" only. Queries and one-step operations answer true or false
// as the class library's do; reading and writing whole files raise EInOutError (EFOpenError when a
// file cannot be opened, EFCreateError when one cannot be created) naming the path and the system's
// reason.

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

inline constexpr char PathDelim = '/';

// FileName with its extension (from the last "." of the name part on) replaced by Extension, which
// includes its dot; a name without extension gets Extension appended.
std::string ChangeFileExt(const std::string& FileName, const std::string& Extension);
// The folder part of FileName, with its trailing "/"; empty when there is none.
std::string ExtractFilePath(const std::string& FileName);
// The name part of FileName, after the last "/".
std::string ExtractFileName(const std::string& FileName);
// The extension of the name part, with its dot; empty when there is none.
std::string ExtractFileExt(const std::string& FileName);
std::string IncludeTrailingPathDelimiter(const std::string& Path);

// True for an existing entry that is not a folder (links are followed).
bool FileExists(const std::string& FileName);
bool DirectoryExists(const std::string& Dir);
// Creates one folder level; false when it cannot (also when it exists already).
bool CreateDir(const std::string& Dir);
// Creates Dir with every missing folder above it; true when Dir exists afterwards.
bool ForceDirectories(const std::string& Dir);
bool DeleteFile(const std::string& FileName);
// Renames OldName to NewName; an existing file NewName is replaced.
bool RenameFile(const std::string& OldName, const std::string& NewName);
// Copies the bytes of Source to Dest; with FailIfExists an existing Dest is left alone and the
// answer is false.
bool CopyFile(const std::string& Source, const std::string& Dest, bool FailIfExists);

// The whole content of a file.
std::string ReadFileContents(const std::string& FileName);
// The whole content, or nothing when the file does not exist; other errors raise, and so does a
// file longer than MaxBytes (outside input must not make us allocate without bound).
std::optional<std::string> ReadFileIfExists(const std::string& FileName,
                                            std::size_t MaxBytes = std::numeric_limits<std::size_t>::max());
// Creates or truncates FileName and writes Bytes to it.
void WriteFileContents(const std::string& FileName, const std::string& Bytes);
// Replaces FileName as a whole: Bytes go to a new file in the same folder, which is flushed to disk
// and then renamed over FileName. On any failure FileName is untouched and the new file removed.
// An existing file keeps its permission bits; a link is followed to the file it names. The new file
// is locked until it has its final name; after a save, the new files of earlier saves of the same
// file that nobody holds locked (their process died) are removed.
void WriteFileAtomic(const std::string& FileName, const std::string& Bytes);
// The system's words for an error number (an EInOutError's ErrorCode): "No space left on device".
std::string SystemReason(int Error);
