#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>

#include "Reply.h"

namespace VelmoraDev {

struct AttachmentRecord {
  std::int64_t id = 0;
  std::int64_t activity = 0;
  std::int64_t uploader = 0;
  std::string uploadDate;
  std::string fileName;

  Json ToJson() const;
};

// The rows that tie stored files to activities.
class AttachmentStore {
 public:
  explicit AttachmentStore(SQLite::Database& db) : _db(db) {}

  // Reserves a row (with an empty file name) and answers its id.
  std::int64_t Insert(const AttachmentRecord& attachment);
  void SetFileName(std::int64_t id, const std::string& fileName);
  std::vector<AttachmentRecord> ListByActivity(std::int64_t activity);
  void DeleteByActivity(std::int64_t activity);
  // Drops the rows of an activity older than `keep`.
  void DeleteOlder(std::int64_t activity, std::int64_t keep);

 private:
  SQLite::Database& _db;
};

}  // namespace VelmoraDev
