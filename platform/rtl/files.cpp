#include "platform/rtl/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/rtl/exceptions.h"

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// "Cannot <Action> file "<name>". <the system's reason>", carrying the error number.
template <class E>
[[noreturn]] void RaiseFileError(const char* Action, const std::string& FileName, int Error) {
    throw E("Cannot " + std::string(Action) + " file " + Quoted(FileName) + ". " + SystemReason(Error), Error);
}

// Owns a file descriptor; closes it unless the owner closed it already and checked the result.
class FileHandle {
public:
    explicit FileHandle(int fd) : FFd(fd) {}
    FileHandle(FileHandle&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle& operator=(FileHandle&&) = delete;
    ~FileHandle() {
        if (FFd >= 0) ::close(FFd);
    }
    int Fd() const { return FFd; }
    bool IsOpen() const { return FFd >= 0; }
    // Closes now; answers the errno of a failed close, else 0.
    int Close() {
        const int fd = FFd;
        FFd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int FFd = -1;
};

int OpenRetrying(const std::string& path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Answers 0 or the errno of the failed write.
int WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();

// Answers 0 or the errno of the failed read; EFBIG when the file holds more than maxBytes.
int ReadAll(int fd, std::string& bytes, std::size_t maxBytes = NoLimit) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) return EFBIG;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string ReadOpened(FileHandle& file, const std::string& fileName, std::size_t maxBytes = NoLimit) {
    struct stat info {};
    if (::fstat(file.Fd(), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        RaiseFileError<EInOutError>("read", fileName, EFBIG);
    }
    std::string bytes;
    if (const int error = ReadAll(file.Fd(), bytes, maxBytes)) {
        RaiseFileError<EInOutError>("read", fileName, error);
    }
    return bytes;
}

std::size_t NameStart(const std::string& fileName) {
    const auto slash = fileName.rfind(PathDelim);
    return slash == std::string::npos ? 0 : slash + 1;
}

// Position of the extension's dot in the name part, or npos.
std::size_t ExtensionStart(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos || dot < NameStart(fileName) ? std::string::npos : dot;
}

bool StatOf(const std::string& path, struct stat& info) { return ::stat(path.c_str(), &info) == 0; }

// The file a link finally names; the path itself when it is no link or cannot be resolved.
std::string LinkTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// A save's temporary is locked from its creation until it has been renamed, so a temporary that
// nobody holds locked was left by a save that died (or by a build that did not lock).
bool LockWithoutWaiting(int fd) {
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// True when name still names the file open as fd.
bool NamesOpenFile(const std::string& name, int fd) {
    struct stat named {};
    struct stat open {};
    return ::lstat(name.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

const std::string TemporarySuffix = ".tmp";

std::string TemporaryNameFor(const std::string& target, unsigned number) {
    return target + "." + std::to_string(::getpid()) + "-" + std::to_string(number) + TemporarySuffix;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// True for the names TemporaryNameFor gives for a target named targetName, whatever the process.
bool IsTemporaryNameOf(std::string_view name, std::string_view targetName) {
    if (name.size() <= targetName.size() + 1 + TemporarySuffix.size() ||
        name.substr(0, targetName.size()) != targetName || name[targetName.size()] != '.' ||
        name.substr(name.size() - TemporarySuffix.size()) != TemporarySuffix) {
        return false;
    }
    const auto numbers =
        name.substr(targetName.size() + 1, name.size() - targetName.size() - 1 - TemporarySuffix.size());
    const auto dash = numbers.find('-');
    return dash != std::string_view::npos && AllDigits(numbers.substr(0, dash)) && AllDigits(numbers.substr(dash + 1));
}

// A new, empty file beside target, created exclusively so that no other file is ever touched, and
// locked as in use.
FileHandle CreateSiblingTemporary(const std::string& target, std::string& tempName) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = TemporaryNameFor(target, counter++);
        FileHandle file(OpenRetrying(tempName, O_WRONLY | O_CREAT | O_EXCL, 0666));
        if (!file.IsOpen()) {
            if (errno != EEXIST) break;
            continue;
        }
        // Another save may have taken it for stale before the lock: then the name is no longer ours.
        if (LockWithoutWaiting(file.Fd()) && NamesOpenFile(tempName, file.Fd())) return file;
    }
    const int error = errno;
    RaiseFileError<EFCreateError>("create", target, error);
}

// Opens an entry of a folder for locking, neither following a link nor blocking on a pipe.
FileHandle OpenForLock(const std::string& path) {
    FileHandle file(OpenRetrying(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
    if (!file.IsOpen()) return FileHandle(OpenRetrying(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK));
    return file;
}

void RemoveIfStale(const std::string& path) {
    FileHandle file = OpenForLock(path);
    struct stat info {};
    if (!file.IsOpen() || ::fstat(file.Fd(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if (LockWithoutWaiting(file.Fd()) && NamesOpenFile(path, file.Fd())) ::unlink(path.c_str());
}

// Removes the temporaries of earlier saves of target that died before their rename.
void RemoveStaleTemporaries(const std::string& target) {
    const std::string folder = ExtractFilePath(target);
    const std::string targetName = ExtractFileName(target);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsTemporaryNameOf(entry->d_name, targetName)) RemoveIfStale(folder + entry->d_name);
    }
    ::closedir(dir);
}

// Writes, flushes and closes the temporary; answers 0 or the errno of the failing step.
int FillTemporary(FileHandle& file, const std::string& target, const std::string& bytes) {
    struct stat info {};
    if (StatOf(target, info)) ::fchmod(file.Fd(), info.st_mode & 07777);
    if (const int error = WriteAll(file.Fd(), bytes)) return error;
    if (::fsync(file.Fd()) != 0) return errno;
    return file.Close();
}

// Makes the rename itself durable; a folder that cannot be synced changes nothing for the caller.
void SyncFolderOf(const std::string& path) {
    const std::string folder = ExtractFilePath(path);
    FileHandle dir(OpenRetrying(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY));
    if (dir.IsOpen()) ::fsync(dir.Fd());
}

}  // namespace

std::string ChangeFileExt(const std::string& FileName, const std::string& Extension) {
    const auto dot = ExtensionStart(FileName);
    return (dot == std::string::npos ? FileName : FileName.substr(0, dot)) + Extension;
}

std::string ExtractFilePath(const std::string& FileName) { return FileName.substr(0, NameStart(FileName)); }

std::string ExtractFileName(const std::string& FileName) { return FileName.substr(NameStart(FileName)); }

std::string ExtractFileExt(const std::string& FileName) {
    const auto dot = ExtensionStart(FileName);
    return dot == std::string::npos ? std::string() : FileName.substr(dot);
}

std::string IncludeTrailingPathDelimiter(const std::string& Path) {
    return !Path.empty() && Path.back() == PathDelim ? Path : Path + PathDelim;
}

bool FileExists(const std::string& FileName) {
    struct stat info {};
    return StatOf(FileName, info) && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& Dir) {
    struct stat info {};
    return StatOf(Dir, info) && S_ISDIR(info.st_mode);
}

bool CreateDir(const std::string& Dir) { return ::mkdir(Dir.c_str(), 0777) == 0; }

bool ForceDirectories(const std::string& Dir) {
    if (Dir.empty()) return false;
    std::string path = Dir;
    while (path.size() > 1 && path.back() == PathDelim) path.pop_back();
    if (DirectoryExists(path)) return true;
    const std::string parent = ExtractFilePath(path);
    if (!parent.empty() && parent != path && !ForceDirectories(parent)) return false;
    return CreateDir(path) || DirectoryExists(path);
}

bool DeleteFile(const std::string& FileName) { return ::unlink(FileName.c_str()) == 0; }

bool RenameFile(const std::string& OldName, const std::string& NewName) {
    return ::rename(OldName.c_str(), NewName.c_str()) == 0;
}

bool CopyFile(const std::string& Source, const std::string& Dest, bool FailIfExists) {
    FileHandle source(OpenRetrying(Source, O_RDONLY));
    if (!source.IsOpen()) return false;
    std::string bytes;
    if (ReadAll(source.Fd(), bytes) != 0) return false;
    const int exclusive = FailIfExists ? O_EXCL : O_TRUNC;
    FileHandle dest(OpenRetrying(Dest, O_WRONLY | O_CREAT | exclusive, 0666));
    if (!dest.IsOpen()) return false;
    return WriteAll(dest.Fd(), bytes) == 0 && dest.Close() == 0;
}

std::string ReadFileContents(const std::string& FileName) {
    FileHandle file(OpenRetrying(FileName, O_RDONLY));
    if (!file.IsOpen()) {
        const int error = errno;
        RaiseFileError<EFOpenError>("open", FileName, error);
    }
    return ReadOpened(file, FileName);
}

std::optional<std::string> ReadFileIfExists(const std::string& FileName, std::size_t MaxBytes) {
    FileHandle file(OpenRetrying(FileName, O_RDONLY));
    if (!file.IsOpen()) {
        const int error = errno;
        if (error == ENOENT) return std::nullopt;
        RaiseFileError<EFOpenError>("open", FileName, error);
    }
    return ReadOpened(file, FileName, MaxBytes);
}

void WriteFileContents(const std::string& FileName, const std::string& Bytes) {
    FileHandle file(OpenRetrying(FileName, O_WRONLY | O_CREAT | O_TRUNC, 0666));
    if (!file.IsOpen()) {
        const int error = errno;
        RaiseFileError<EFCreateError>("create", FileName, error);
    }
    int error = WriteAll(file.Fd(), Bytes);
    if (error == 0) error = file.Close();
    if (error != 0) RaiseFileError<EInOutError>("write", FileName, error);
}

void WriteFileAtomic(const std::string& FileName, const std::string& Bytes) {
    const std::string target = LinkTarget(FileName);
    std::string tempName;
    FileHandle temp = CreateSiblingTemporary(target, tempName);
    // Holds the lock after the temporary is closed, until it has its final name.
    const FileHandle inUse(::fcntl(temp.Fd(), F_DUPFD_CLOEXEC, 0));
    int error = inUse.IsOpen() ? 0 : errno;
    if (error == 0) error = FillTemporary(temp, target, Bytes);
    if (error != 0) {
        ::unlink(tempName.c_str());
        RaiseFileError<EInOutError>("write", FileName, error);
    }
    if (::rename(tempName.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(tempName.c_str());
        RaiseFileError<EInOutError>("replace", FileName, error);
    }
    SyncFolderOf(target);
    RemoveStaleTemporaries(target);
}

std::string SystemReason(int Error) { return std::generic_category().message(Error); }
