#pragma once

namespace Velmora::Tour {

class Tour;

// One chapter per family of screens, in the order the tour runs them. Each
// starts and ends on the dashboard of the demo driver (conductor1), logged
// in, unless its comment says otherwise.

// Sale and delivery forms, and the report after them.
void SaleChapter(Tour& tour);
// Faulty returns, terminations and the additional load.
void ReturnsChapter(Tour& tour);
// Expenses and incomes.
void ExpensesChapter(Tour& tour);
// The message list, a thread, the reply and a new incidence.
void MessagesChapter(Tour& tour);
// The day's activity, the history and a row opened for editing.
void ReportsChapter(Tour& tour);
// Operations kept on the phone while the server cannot take them: the
// dashboard's strip, a pending and a refused row; ends with nothing waiting.
void OutboxChapter(Tour& tour);
// The close-day screen; ends on the dashboard with the day closed.
void CloseDayChapter(Tour& tour);
// The begin-day form and the vehicle change; starts with the day closed.
void BeginDayChapter(Tour& tour);
// Starting without coverage on the last synchronised day, and the way back.
void OfflineChapter(Tour& tour);

}  // namespace Velmora::Tour
