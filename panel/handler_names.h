#pragma once
// The names by which the stored layout binds the panel's handlers. The
// layout stores them and the handler list that the shell resolves them
// against is keyed by them, so a name cannot differ between the two.
inline constexpr char kCreatedHandlerName[] = "onMainWindowCreated";
inline constexpr char kClickHandlerName[] = "onSignatureButtonClick";
