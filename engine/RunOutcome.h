#pragma once

// How a restoration run ended, as its end handler reports it.
enum class RunOutcome {
  allWritten,  // every row wrote its batch file
  rowsFailed,  // at least one row wrote no batch file, or the run broke off with an error
  stopped,     // the run was stopped before it finished, and no row had failed
};
