import Lumora.Common

// The console's tips are the design system's tooltip.
LmToolTip {}
