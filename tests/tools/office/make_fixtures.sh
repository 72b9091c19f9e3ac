#!/usr/bin/env bash
# Makes the office files the import tests read, with LibreOffice Calc from
# the flat sheet below (written here, so that what each cell holds is plain
# to see): addresses.ods, addresses.xlsx and addresses.fods (flat XML) as
# Calc saves them, and rows1000.xlsx for the benchmark. The files are committed; the tests do not
# need LibreOffice. Run again after changing the sheet:
#   apt-get install libreoffice-calc; tests/tools/office/make_fixtures.sh
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The first table: a postcode column formatted 00000, a cell of two
# paragraphs, a whole-number format over a fraction, a number in General, a
# date, formulas and their results (a number, a text), spaces at a cell's start, and a formatted
# empty cell far below the last row. Then a second table.
cat >"$work/addresses.fods" <<'SHEET'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
  xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
  xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
  xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
  office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:automatic-styles>
  <number:number-style style:name="N1"><number:number number:decimal-places="0" number:min-integer-digits="5"/></number:number-style>
  <number:number-style style:name="N2"><number:number number:decimal-places="0" number:min-integer-digits="1"/></number:number-style>
  <number:date-style style:name="N3"><number:year number:style="long"/><number:text>-</number:text><number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/></number:date-style>
  <style:style style:name="plz" style:family="table-cell" style:data-style-name="N1"/>
  <style:style style:name="whole" style:family="table-cell" style:data-style-name="N2"/>
  <style:style style:name="date" style:family="table-cell" style:data-style-name="N3"/>
  <style:style style:name="wrap" style:family="table-cell"><style:table-cell-properties fo:wrap-option="wrap"/></style:style>
  <style:style style:name="bold" style:family="table-cell"><style:text-properties fo:font-weight="bold"/></style:style>
 </office:automatic-styles>
 <office:body>
  <office:spreadsheet>
   <table:table table:name="Adressen">
    <table:table-row>
     <table:table-cell office:value-type="string"><text:p>name</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><text:p>line1</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><text:p>Straße</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><text:p>PLZ</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><text:p>Ort</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><text:p>Gewicht</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><text:p>Nummer</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><text:p>seit</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><text:p>PLZ+1</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><text:p>PLZ Ort</text:p></table:table-cell>
    </table:table-row>
    <table:table-row>
     <table:table-cell office:value-type="string"><text:p>müller</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><text:p>Müller GmbH</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><text:p>Hauptstraße 5</text:p></table:table-cell>
     <table:table-cell table:style-name="plz" office:value-type="float" office:value="1067"/>
     <table:table-cell office:value-type="string"><text:p>Dresden</text:p></table:table-cell>
     <table:table-cell table:style-name="whole" office:value-type="float" office:value="12.7"/>
     <table:table-cell office:value-type="float" office:value="4711"/>
     <table:table-cell table:style-name="date" office:value-type="date" office:date-value="2019-03-15"/>
     <table:table-cell table:style-name="plz" table:formula="of:=[.D2]+1" office:value-type="float" office:value="1068"/>
     <table:table-cell table:formula="of:=TEXT([.D2];&quot;00000&quot;)&amp;&quot; &quot;&amp;[.E2]" office:value-type="string" office:string-value="01067 Dresden"/>
    </table:table-row>
    <table:table-row>
     <table:table-cell office:value-type="string"><text:p>korn</text:p></table:table-cell>
     <table:table-cell table:style-name="wrap" office:value-type="string"><text:p>Bäckerei Korn</text:p><text:p>c/o Anna Schmidt</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><text:p>Am Markt 1</text:p></table:table-cell>
     <table:table-cell table:style-name="plz" office:value-type="float" office:value="50667"/>
     <table:table-cell office:value-type="string"><text:p>Köln</text:p></table:table-cell>
     <table:table-cell table:style-name="whole" office:value-type="float" office:value="3"/>
     <table:table-cell office:value-type="float" office:value="2.5"/>
     <table:table-cell/>
     <table:table-cell table:style-name="plz" table:formula="of:=[.D3]+1" office:value-type="float" office:value="50668"/>
    </table:table-row>
    <table:table-row>
     <table:table-cell office:value-type="string"><text:p><text:s text:c="2"/>smith</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><text:p>John Smith</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><text:p>12 High St</text:p></table:table-cell>
     <table:table-cell table:style-name="plz" office:value-type="float" office:value="801"/>
     <table:table-cell office:value-type="string"><text:p>Barcelona</text:p></table:table-cell>
    </table:table-row>
    <table:table-row table:number-rows-repeated="40"><table:table-cell/></table:table-row>
    <table:table-row><table:table-cell table:number-columns-repeated="3"/><table:table-cell table:style-name="bold"/></table:table-row>
   </table:table>
   <table:table table:name="Lager">
    <table:table-row>
     <table:table-cell office:value-type="string"><text:p>name</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><text:p>line1</text:p></table:table-cell>
    </table:table-row>
    <table:table-row>
     <table:table-cell office:value-type="string"><text:p>regal 7</text:p></table:table-cell>
     <table:table-cell office:value-type="string"><text:p>Schrauben M4</text:p></table:table-cell>
    </table:table-row>
   </table:table>
  </office:spreadsheet>
 </office:body>
</office:document>
SHEET

# 1000 addresses for the benchmark, as a CSV Calc opens.
{
  echo "name,line1,line2,PLZ,Ort"
  for i in $(seq 1 1000); do echo "KUNDE $i,Kundin Nr. $i,Hauptstraße $i,$((10000 + i)),Köln"; done
} >"$work/rows1000.csv"

calc() {
  soffice -env:UserInstallation="file://$work/profile" --headless --calc --convert-to "$@" --outdir "$work" >/dev/null 2>&1
}
calc ods "$work/addresses.fods"
calc xlsx "$work/addresses.fods"
mkdir "$work/flat"
soffice -env:UserInstallation="file://$work/profile" --headless --calc --convert-to fods --outdir "$work/flat" \
  "$work/addresses.fods" >/dev/null 2>&1
calc xlsx:"Calc MS Excel 2007 XML" --infilter=CSV:44,34,76,1 "$work/rows1000.csv"
cp "$work/addresses.ods" "$work/addresses.xlsx" "$work/flat/addresses.fods" "$work/rows1000.xlsx" .
