// Where the shop reaches us, shown on the home page. Fixed when the program
// is built; the program reads no settings at run time.
export const SUPPORT_EMAIL = "support@varnello.in";
export const SUPPORT_PHONE = "+91 80 4719 2020";
