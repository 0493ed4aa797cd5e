/*
 * Reads and writes the attachment rows through prepared statements with bound values. A stored
 * name contains the row's id, so the row comes first: Insert yields the id and SetFileName then
 * records the name made from it. The delete methods touch rows only; removing the files themselves
 * is up to the caller.
 */
#include "AttachmentStore.h"

#include <SQLiteCpp/Statement.h>

namespace VelmoraDev {

Json AttachmentRecord::ToJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["activity"] = activity;
  j["uploader"] = uploader;
  j["uploadDate"] = uploadDate;
  j["fileName"] = fileName;
  return j;
}

std::int64_t AttachmentStore::Insert(const AttachmentRecord& a) {
  SQLite::Statement q(_db, "INSERT INTO attachments (activity, uploader, uploadDate, fileName) VALUES (?, ?, ?, ?)");
  q.bind(1, static_cast<std::int64_t>(a.activity));
  q.bind(2, static_cast<std::int64_t>(a.uploader));
  q.bind(3, a.uploadDate);
  q.bind(4, a.fileName);
  q.exec();
  // SQLite keeps this id per connection, so it must be read before another insert runs on the same
  // one.
  return _db.getLastInsertRowid();
}

void AttachmentStore::SetFileName(std::int64_t id, const std::string& fileName) {
  SQLite::Statement q(_db, "UPDATE attachments SET fileName = ? WHERE id = ?");
  q.bind(1, fileName);
  q.bind(2, static_cast<std::int64_t>(id));
  q.exec();
}

std::vector<AttachmentRecord> AttachmentStore::ListByActivity(std::int64_t activity) {
  SQLite::Statement q(_db,
                      "SELECT id, activity, uploader, uploadDate, fileName FROM attachments WHERE activity = ? "
                      "ORDER BY id");
  q.bind(1, static_cast<std::int64_t>(activity));
  std::vector<AttachmentRecord> out;
  while (q.executeStep()) {
    // The columns fill the record by position, so the SELECT list must keep the order of the
    // struct's members.
    out.push_back({q.getColumn(0).getInt64(), q.getColumn(1).getInt64(), q.getColumn(2).getInt64(),
                   q.getColumn(3).getString(), q.getColumn(4).getString()});
  }
  return out;
}

void AttachmentStore::DeleteByActivity(std::int64_t activity) {
  SQLite::Statement q(_db, "DELETE FROM attachments WHERE activity = ?");
  q.bind(1, static_cast<std::int64_t>(activity));
  q.exec();
}

// The comparison is strict, so `keep` itself stays: with rows 4, 7 and 9 and `keep` 9, rows 4 and
// 7 go. An id above `keep` stays too.
void AttachmentStore::DeleteOlder(std::int64_t activity, std::int64_t keep) {
  SQLite::Statement q(_db, "DELETE FROM attachments WHERE activity = ? AND id < ?");
  q.bind(1, static_cast<std::int64_t>(activity));
  q.bind(2, static_cast<std::int64_t>(keep));
  q.exec();
}

}  // namespace VelmoraDev
