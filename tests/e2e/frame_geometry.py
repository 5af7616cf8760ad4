"""Window-relative points of the frame's own controls on the 380 by 747 main
window: the centres of its close and minimize buttons, and a spot of bare
title bar (the frame's background there, no control on it)."""

WINDOW_WIDTH = 380
CLOSE_BUTTON = (380 - 8 - 2 - 14, 20)
MINIMIZE_BUTTON = (380 - 8 - 2 - 27 - 14, 20)
TITLE_BAR_BACKGROUND = (150, 20)
