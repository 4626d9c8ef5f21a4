// Where the shop reaches us, shown on the home page. Fixed when the program
// is built: these are ours, not among the shop's settings.
export const SUPPORT_EMAIL = "support@varnello.in";
export const SUPPORT_PHONE = "+91 80 4719 2020";
