#include "platform/rtl/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "platform/rtl/exceptions.h"

namespace {

std::string SystemReason(int error) { return std::generic_category().message(error); }

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Owns a file descriptor; closes it unless the owner closed it already and checked the result.
class FileHandle {
public:
    explicit FileHandle(int fd) : FFd(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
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
    if (::fstat(file.Fd(), &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        throw EInOutError("Cannot read file " + Quoted(fileName) + ". " + SystemReason(EFBIG));
    }
    std::string bytes;
    if (const int error = ReadAll(file.Fd(), bytes, maxBytes)) {
        throw EInOutError("Cannot read file " + Quoted(fileName) + ". " + SystemReason(error));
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

// A new, empty file beside target, created exclusively so that no other file is ever touched.
FileHandle CreateSiblingTemporary(const std::string& target, std::string& tempName) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = target + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        const int fd = OpenRetrying(tempName, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) return FileHandle(fd);
        if (errno != EEXIST) break;
    }
    const int error = errno;
    throw EFCreateError("Cannot create file " + Quoted(target) + ". " + SystemReason(error));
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
        throw EFOpenError("Cannot open file " + Quoted(FileName) + ". " + SystemReason(error));
    }
    return ReadOpened(file, FileName);
}

std::optional<std::string> ReadFileIfExists(const std::string& FileName, std::size_t MaxBytes) {
    FileHandle file(OpenRetrying(FileName, O_RDONLY));
    if (!file.IsOpen()) {
        const int error = errno;
        if (error == ENOENT) return std::nullopt;
        throw EFOpenError("Cannot open file " + Quoted(FileName) + ". " + SystemReason(error));
    }
    return ReadOpened(file, FileName, MaxBytes);
}

void WriteFileContents(const std::string& FileName, const std::string& Bytes) {
    FileHandle file(OpenRetrying(FileName, O_WRONLY | O_CREAT | O_TRUNC, 0666));
    if (!file.IsOpen()) {
        const int error = errno;
        throw EFCreateError("Cannot create file " + Quoted(FileName) + ". " + SystemReason(error));
    }
    int error = WriteAll(file.Fd(), Bytes);
    if (error == 0) error = file.Close();
    if (error != 0) throw EInOutError("Cannot write file " + Quoted(FileName) + ". " + SystemReason(error));
}

void WriteFileAtomic(const std::string& FileName, const std::string& Bytes) {
    const std::string target = LinkTarget(FileName);
    std::string tempName;
    FileHandle temp = CreateSiblingTemporary(target, tempName);
    if (const int error = FillTemporary(temp, target, Bytes)) {
        ::unlink(tempName.c_str());
        throw EInOutError("Cannot write file " + Quoted(FileName) + ". " + SystemReason(error));
    }
    if (::rename(tempName.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(tempName.c_str());
        throw EInOutError("Cannot replace file " + Quoted(FileName) + ". " + SystemReason(error));
    }
    SyncFolderOf(target);
}
