"""Window-relative points of the frame's own controls on the 380 by 747 main
window: the centres of its close and minimize buttons, and a spot of bare
title bar (the frame's background there, no control on it).

The control buttons are 27 by 22, their right edge 10 pixels from the
window's right edge and their top 10 pixels from its top."""

WINDOW_WIDTH = 380
WINDOW_SIZE = (380, 747)
MINIMIZE_RECT = (316, 10, 27, 22)  # left, top, width, height
CLOSE_RECT = (343, 10, 27, 22)
CLOSE_BUTTON = (380 - 8 - 2 - 14, 20)
MINIMIZE_BUTTON = (380 - 8 - 2 - 27 - 14, 20)
TITLE_BAR_BACKGROUND = (150, 20)
# Right of the title's text: nothing but background.
FRAME_SPOT = (300, 22)
