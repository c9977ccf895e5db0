#pragma once

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
