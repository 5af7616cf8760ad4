"""Window-relative points of Qorvalin's skinned frame (380 by 747), for tests
that click it: the centres of the minimize and close buttons (each 27 by 22,
their right edge 10 pixels from the window's right edge, top 10) and a spot of
the frame's own background in the title bar where no control lies."""

WINDOW_SIZE = (380, 747)
MINIMIZE_RECT = (316, 10, 27, 22)  # left, top, width, height
CLOSE_RECT = (343, 10, 27, 22)
MINIMIZE_CENTRE = (MINIMIZE_RECT[0] + MINIMIZE_RECT[2] // 2, MINIMIZE_RECT[1] + MINIMIZE_RECT[3] // 2)
CLOSE_CENTRE = (CLOSE_RECT[0] + CLOSE_RECT[2] // 2, CLOSE_RECT[1] + CLOSE_RECT[3] // 2)
FRAME_SPOT = (300, 22)
