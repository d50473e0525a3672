#pragma once

// The game's two fonts, by the asset names the font table maps to installed fonts. Layouts may name other
// fonts; the game's label and button loaders draw with these.
inline constexpr const char* kTextFont = "TsukuBRdGothicStd-D.otf";
inline constexpr const char* kDisplayFont = "AokaneStd-EB.otf";
