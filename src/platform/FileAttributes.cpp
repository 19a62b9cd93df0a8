#include "platform/FileAttributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <cerrno>
#include <tuple>

namespace FileAttributes {

namespace {

// The names of the extended attributes of a file, by path or handle
// (handle -1): empty when it has none or its file system keeps none.
QList<QByteArray> AttributeNames(const QByteArray& path, int handle) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size =
        handle >= 0 ? ::flistxattr(handle, nullptr, 0) : ::listxattr(path.constData(), nullptr, 0);
    if (size <= 0) return {};
    QByteArray names(size, '\0');
    const ssize_t n = handle >= 0 ? ::flistxattr(handle, names.data(), names.size())
                                  : ::listxattr(path.constData(), names.data(), names.size());
    if (n < 0 && errno == ERANGE) continue;
    if (n <= 0) return {};
    names.truncate(n);
    QList<QByteArray> list = names.split('\0');
    list.removeAll(QByteArray());
    return list;
  }
  return {};
}

// The value of one, grown as it needs; false when it is gone or unreadable.
bool AttributeValue(const QByteArray& path, const QByteArray& name, QByteArray& value) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = ::getxattr(path.constData(), name.constData(), nullptr, 0);
    if (size < 0) return false;
    value.resize(size);
    const ssize_t n = ::getxattr(path.constData(), name.constData(), value.data(), value.size());
    if (n < 0 && errno == ERANGE) continue;
    if (n < 0) return false;
    value.truncate(n);
    return true;
  }
  return false;
}

// The system's own attributes (a security label), which it gives every
// file it makes and may not let a program set.
bool SystemAttribute(const QByteArray& name) { return name.startsWith("security."); }

// Whether a refusal means the file system keeps no such attribute.
bool NotKeptThere(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

}  // namespace

Given Give(const QString& from, int to) {
  const QByteArray old = QFile::encodeName(from);
  struct stat was {
  }, now{};
  if (::stat(old.constData(), &was) != 0 || ::fstat(to, &now) != 0) return Given::All;
  // Asked even where both are the same already, which changes nothing: a
  // user who is not the administrator may give a file only a group of
  // their own, and no other owner.
  if (::fchown(to, was.st_uid == now.st_uid ? static_cast<uid_t>(-1) : was.st_uid,
               was.st_gid == now.st_gid ? static_cast<gid_t>(-1) : was.st_gid) != 0 &&
      (was.st_uid != now.st_uid || was.st_gid != now.st_gid || errno == EPERM))
    return Given::NotTaken;
  // Its mode was the copy's from its start; the change of owner cleared
  // the set-user and set-group bits. A file system that keeps fewer bits
  // (FAT) keeps what it can.
  ::fchmod(to, was.st_mode & 07777);
  const QList<QByteArray> names = AttributeNames(old, -1);
  for (const QByteArray& name : AttributeNames(QByteArray(), to)) {
    if (SystemAttribute(name) || names.contains(name)) continue;
    if (::fremovexattr(to, name.constData()) != 0 && errno != ENODATA && !NotKeptThere(errno))
      return Given::NotTaken;
  }
  QByteArray value;
  for (const QByteArray& name : names) {
    if (!AttributeValue(old, name, value)) continue;
    if (::fsetxattr(to, name.constData(), value.constData(), static_cast<size_t>(value.size()),
                    0) == 0)
      continue;
    if (NotKeptThere(errno) || SystemAttribute(name)) continue;
    return Given::NotTaken;
  }
  return Given::All;
}

void KeepNoMoreOpen(const QString& from, int to) {
  const QByteArray file = QFile::encodeName(from);
  struct stat was {
  }, now{};
  if (::stat(file.constData(), &was) != 0 || ::fstat(to, &now) != 0) {
    ::fchmod(to, 0600);
    return;
  }
  // A group the saver is not in is refused (EPERM): the group's bits then
  // go, since they would open the copy to the saver's own group.
  const bool group = now.st_gid == was.st_gid || ::fchown(to, static_cast<uid_t>(-1), was.st_gid) == 0;
  const mode_t kept = group ? 0077 : 0007;
  // The ACL's entries name the file's owning group and others: only a
  // copy in that group takes them. Set first, since it sets the mode's
  // bits that the mode below then narrows again.
  static constexpr char kAccessAcl[] = "system.posix_acl_access";
  QByteArray acl;
  if (group && AttributeValue(file, kAccessAcl, acl))
    ::fsetxattr(to, kAccessAcl, acl.constData(), static_cast<size_t>(acl.size()), 0);
  mode_t mode = (now.st_mode & 0600) | (now.st_mode & was.st_mode & kept);
  // Only the saver may read a copy the group cannot be given: where the
  // file is another user's (a shared folder such as /tmp, written through
  // an ACL), that user is named in the copy's ACL with what the file gives
  // its owner, so that the version kept of their file is theirs to read.
  if (!group && was.st_uid != now.st_uid) {
    const quint16 owner = static_cast<quint16>((was.st_mode >> 6) & 07);
    QByteArray entries;
    auto put = [&entries](quint32 v, int bytes) {
      for (int i = 0; i < bytes; ++i) entries += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    put(2, 4);  // the format's version
    // Owner, named user, owning group, mask, others: the order the
    // system keeps.
    for (const auto& [tag, perm, id] :
         {std::tuple<quint32, quint32, quint32>{0x01, (mode >> 6) & 07, ~0u},
          {0x02, owner, static_cast<quint32>(was.st_uid)},
          {0x04, 0, ~0u},
          {0x10, owner, ~0u},
          {0x20, 0, ~0u}}) {
      put(tag, 2);
      put(perm, 2);
      put(id, 4);
    }
    // The mode's group bits are then the mask's.
    if (owner != 0 && ::fsetxattr(to, kAccessAcl, entries.constData(),
                                  static_cast<size_t>(entries.size()), 0) == 0)
      mode = (mode & 0700) | (owner << 3);
  }
  ::fchmod(to, mode);
}

}  // namespace FileAttributes
