#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>

#include "ActivityStore.h"
#include "AttachmentFiles.h"
#include "AttachmentStore.h"
#include "MessageService.h"
#include "Reply.h"
#include "VehicleStore.h"

namespace VelmoraDev {

// Registers, updates and deletes a driver's activities and their photos, and
// keeps each vehicle's counters equal to what its day's activities say.
class ActivityService {
 public:
  ActivityService(SQLite::Database& db, ActivityStore& activities, VehicleStore& vehicles,
                  AttachmentStore& attachments, AttachmentFiles& files, MessageService& messages)
      : _db(db), _activities(activities), _vehicles(vehicles), _attachments(attachments), _files(files),
        _messages(messages) {}

  Reply List(std::int64_t driver);
  // Body `id` 0 registers, any other id updates that activity of the driver.
  Reply Submit(std::int64_t driver, const std::string& body);
  Reply Remove(std::int64_t driver, std::int64_t id);
  Reply Attach(std::int64_t driver, std::int64_t id, const std::string& fileName, const std::string& bytes);

  // Stores an activity exactly as given, apart from the amounts the server
  // derives, and updates its vehicle (the demo seed writes its history so).
  std::int64_t Record(ActivityRecord activity);
  // Stores a file for an activity as an upload would: the new row replaces
  // the activity's earlier ones, whose file names it answers for removal
  // once the change is committed.
  std::vector<std::string> StoreAttachment(AttachmentRecord& row, const std::string& uploadedName,
                                           const std::string& bytes);
  void RecomputeStock(std::int64_t vehicle);

 private:
  // The amounts the server derives: total, end-of-day cash and bank, site.
  void Derive(ActivityRecord& activity);
  // Where a registration that brings its own time goes.
  std::string PlacedAt(std::int64_t driver, const std::string& activityDate);

  SQLite::Database& _db;
  ActivityStore& _activities;
  VehicleStore& _vehicles;
  AttachmentStore& _attachments;
  AttachmentFiles& _files;
  MessageService& _messages;
};

}  // namespace VelmoraDev
