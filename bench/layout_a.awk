# What a user might write instead of the program: layout A of the quote report converted to
# the four outputs, the ticker's inner blank removed. The date parts come from the caller:
#   mawk -v mm=03 -v dd=15 -v yy=94 -v out=DIR -f layout_a.awk QUOTES.TXT
BEGIN {
  ORS = "\r\n"
  OFMT = "%.14g"
  CONVFMT = "%.14g"
}
NR == 1 { next }
substr($0, 2, 1) != " " && substr($0, 23, 1) == "." && substr($0, 33, 1) == "." &&
    substr($0, 43, 1) == "." {
  ticker = substr($0, 2, 7)
  sub(/ +$/, "", ticker)
  for (blank = 4; blank <= 6; blank++) {
    if (substr($0, blank, 1) == " " && substr($0, blank + 1, 1) != " ") {
      head = substr($0, 2, blank - 2)
      tail = substr($0, blank + 1, 8 - blank)
      sub(/ +$/, "", head)
      sub(/ +$/, "", tail)
      ticker = head tail
    }
  }
  volume = substr($0, 9, 8) + 0
  high = substr($0, 19, 8) + 0
  low = substr($0, 29, 8) + 0
  last = substr($0, 39, 8) + 0
  update = substr($0, 63, 5)
  if (substr(update, 1, 1) == " ") {
    update = "0" substr(update, 2)
  }
  sub(/ +$/, "", update)
  dated = substr($0, 65, 1) == "/"
  date = dated ? update "/" yy : mm "/" dd "/" yy
  print "\"" ticker "\"," last (dated ? "," date : "") > (out "/PRICES.PRN")
  print "\"" ticker "\"," last "," date "," high "," low "," volume > (out "/QUOTES.CSV")
  print ticker ",D," date "," high "," low "," last "," volume > (out "/METASTK.TXT")
  print "\"" ticker "\"," last "," date "," high "," low "," volume > (out "/CHISTORY.TXT")
}
