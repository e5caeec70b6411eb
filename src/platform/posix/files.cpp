// POSIX implementation of the file and directory services of the platform interface.
#include "platform/platform.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace plat {

// Returns the compile-time PATH_MAX constant, not a limit asked of the file system at run time.
size_t path_limit() { return PATH_MAX; }

// File types in st_mode exclude one another, so at most one of the four type flags is set, and
// is_device covers both character and block devices; times are whole seconds.
static void fill_facts(const struct stat& st, FileFacts& out) {
  out.is_dir = S_ISDIR(st.st_mode);
  out.is_regular = S_ISREG(st.st_mode);
  out.is_link = S_ISLNK(st.st_mode);
  out.is_device = S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode);
  out.size = static_cast<uint64_t>(st.st_size);
  out.atime = static_cast<int64_t>(st.st_atime);
  out.mtime = static_cast<int64_t>(st.st_mtime);
  out.ctime = static_cast<int64_t>(st.st_ctime);
  out.mode = static_cast<uint32_t>(st.st_mode);
  out.dev = static_cast<uint64_t>(st.st_dev);
  out.ino = static_cast<uint64_t>(st.st_ino);
  out.rdev = static_cast<uint64_t>(st.st_rdev);
  out.uid = static_cast<uint32_t>(st.st_uid);
  out.gid = static_cast<uint32_t>(st.st_gid);
  out.nlink = static_cast<uint32_t>(st.st_nlink);
}

bool file_facts(const std::string& path, FileFacts& out, bool follow_links) {
  struct stat st;
  // With follow_links false, lstat describes a symbolic link itself rather than its target; on
  // failure out is left as it was.
  if ((follow_links ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) return false;
  fill_facts(st, out);
  return true;
}

bool list_directory(const std::string& dir, std::vector<DirEntry>& out) {
  // An empty dir means the current directory.
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  // Stat calls below go relative to the open directory's descriptor, so no "dir/name" path has to
  // be built.
  const int fd = dirfd(d);
  while (struct dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    DirEntry entry;
    entry.name = e->d_name;
    struct stat st;
    // The first call follows links; when it fails, as for a dangling link, the second describes
    // the link itself; when both fail the entry is still listed with default facts.
    if (fstatat(fd, e->d_name, &st, 0) == 0 || fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
      fill_facts(st, entry.facts);
    out.push_back(std::move(entry));
  }
  closedir(d);
  // readdir order depends on the file system, so entries are sorted byte-wise by name, e.g. "B"
  // before "a".
  std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return true;
}

std::string current_directory() {
  std::string buf(PATH_MAX, '\0');
  if (!getcwd(buf.data(), buf.size())) return std::string();
  // getcwd writes a terminated string into the zero-filled buffer; trimming at the terminator
  // makes size() the real length.
  buf.resize(std::strlen(buf.c_str()));
  return buf;
}

bool change_directory(const std::string& path) { return chdir(path.c_str()) == 0; }
// Mode 0777 is further reduced by the process umask.
bool make_directory(const std::string& path) { return mkdir(path.c_str(), 0777) == 0; }
bool remove_directory(const std::string& path) { return rmdir(path.c_str()) == 0; }

bool remove_file(const std::string& path, std::string* error_text) {
  if (unlink(path.c_str()) == 0) return true;
  if (error_text) *error_text = std::strerror(errno);
  return false;
}

bool rename_no_replace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EINVAL or ENOSYS means the flag is not supported here; any other error, EEXIST included, is
  // final.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace flag: a hard link refuses an existing name.
  struct stat st;
  if (lstat(from.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    // link fails with EEXIST when to exists, which gives the no-replace check for files in one
    // step; unlinking from then completes the move, and if that fails the new name is removed
    // again.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    if (unlink(from.c_str()) == 0) return true;
    unlink(to.c_str());
    return false;
  }
  // Directories cannot be hard-linked, so they get an existence check before a plain rename; lstat
  // also counts a dangling link at to as existing.
  if (lstat(to.c_str(), &st) == 0) return false;
  return rename(from.c_str(), to.c_str()) == 0;
}

bool copy_file(const std::string& from, const std::string& to, bool replace) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(in);
    return false;
  }
  // A copy onto the source itself would empty it.
  struct stat target;
  // Device and inode equality catches the same file under another name, e.g. copying "a" onto
  // "./a".
  if (stat(to.c_str(), &target) == 0 && target.st_dev == st.st_dev && target.st_ino == st.st_ino) {
    close(in);
    return false;
  }
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (replace ? O_TRUNC : O_EXCL);
  // The source's permission bits apply only when the file is created (still reduced by umask); a
  // truncated existing target keeps its own mode.
  const int out = open(to.c_str(), flags, st.st_mode & 07777);
  if (out < 0) {
    close(in);
    return false;
  }
  bool ok = true;
  char buf[65536];
  for (;;) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    // write may take fewer bytes than asked, so this loop resumes at done until all n bytes of the
    // chunk are out.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  close(in);
  // close can report a deferred write error, so it counts toward success.
  if (close(out) != 0) ok = false;
  // A partial copy is deleted only when this call created it; with replace the target was
  // truncated and what was written stays.
  if (!ok && !replace) unlink(to.c_str());
  return ok;
}

bool move_path(const std::string& from, const std::string& to, bool replace) {
  if (replace) {
    struct stat st;
    // Replacing is for files: a directory in the way is not removed.
    if (stat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
    if (rename(from.c_str(), to.c_str()) == 0) return true;
  } else if (rename_no_replace(from.c_str(), to.c_str())) {
    return true;
  }
  // EXDEV means the two paths are on different file systems; only then is copy-and-delete tried,
  // and only for a regular file.
  if (errno != EXDEV) return false;
  struct stat st;
  if (lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (!copy_file(from, to, replace)) return false;
  // If the source cannot be deleted, the copy is removed so the file is not left under both names.
  if (unlink(from.c_str()) == 0) return true;
  unlink(to.c_str());
  return false;
}

// access checks against the real user and group IDs, not the effective ones.
bool can_read(const std::string& path) { return access(path.c_str(), R_OK) == 0; }
bool can_write(const std::string& path) { return access(path.c_str(), W_OK) == 0; }
bool can_execute(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

bool create_new_file(const std::string& path) {
  // O_EXCL makes this fail when the path exists; the new file is readable and writable by its
  // owner only.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool disk_free_bytes(const std::string& path, uint64_t& bytes) {
  struct statvfs s;
  if (statvfs(path.c_str(), &s) != 0) return false;
  // f_bavail counts blocks free to unprivileged users in units of f_frsize, e.g. 1000 blocks of
  // 4096 bytes give 4096000.
  bytes = static_cast<uint64_t>(s.f_bavail) * static_cast<uint64_t>(s.f_frsize);
  return true;
}

int disk_kind(const std::string& path) {
  struct statfs s;
  // 1 when the file system cannot be queried; 3 for any type not listed below.
  if (statfs(path.c_str(), &s) != 0) return 1;
  switch (static_cast<unsigned long>(s.f_type)) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
      return 4;
    case ISOFS_SUPER_MAGIC:
      return 5;
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
      return 6;
    default:
      return 3;
  }
}

bool read_symlink(const std::string& path, std::string& target) {
  std::string buf(PATH_MAX, '\0');
  ssize_t n = readlink(path.c_str(), buf.data(), buf.size());
  // readlink neither terminates nor reports truncation, so a result that fills the whole buffer
  // may be cut short and is treated as failure.
  if (n < 0 || static_cast<size_t>(n) >= buf.size()) return false;
  buf.resize(static_cast<size_t>(n));
  target = buf;
  return true;
}

bool is_access_denied(int error_number) { return error_number == EACCES || error_number == EPERM; }

std::string error_text(int error_number) { return std::strerror(error_number); }

}  // namespace plat
