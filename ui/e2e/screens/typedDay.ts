/** A day ("2023-12-07") as the shopkeeper types it into a day field ("07/12/2023"); "" stays "". */
export function typedDay(day: string): string {
  const [year, month, date] = day.split("-");
  return day === "" ? "" : `${date}/${month}/${year}`;
}
