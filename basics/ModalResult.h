#pragma once

// How a modal window or question was answered; mrNone keeps a modal form open.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };
