"""Word-processor output against the printed output: runs sample reports
of the report tests into a folder of its own (each as PDF and .docx),
converts every .docx with LibreOffice in one call and compares its page
count with the program's PDF of the same report; python-docx must find
the reports' tables as tables (cells, not tab-separated text).
Prints the page counts per report.  Usage:
  check_docx_pages.py <qv_report_tests> <out dir>
Exit 77 (skipped) without LibreOffice, pdfinfo or python-docx."""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

# One test per report kind with tables, rules, boxes and pictures.
SAMPLES = [
    "ConstructionReports.AnchorCheckOfTheSampleSiteAsPdfAndDocx",
    "ConstructionReports.CutWithAnchorsOfTheSampleSiteAsPdfAndDocx",
    "RoadReport.StudyOfTheSampleSiteAsPdfAndDocx",
    "EarthworkReports.BothReportsAsPdfAndDocx",
    "DesignReports.StudiesOfTheSampleSiteAsPdfAndDocx",
    "TansuiReport.SampleSiteCalculatedThroughTheFormAsPdfPngAndDocx",
    "RepeatArcReport.SampleRendersToPdfAndDocxWithTheMarkedRow",
    "SauseReport.SampleLeveePrintsToPdfPngsAndDocx",
    "StableSampleReport.RendersToPdfWithTheEnginesSafetyFactors",
    "StableSampleReport.WritesTheSameReportAsADocxDocument",
    "SampleReport.RendersToPdfAndPngsWithJapaneseTextAndTheSectionPicture",
    "WordOutput.SampleReportAsDocxReadsBackWithItsTextsAndPages",
    "NewmarkSample.PrintsToPdfPngsAndDocxWithTheDisplacement",
]

# Header cells that a report's table must hold, each in a cell of its own.
TABLE_HEADS = {
    "road-kind3": ["区分", "勾配", "高さ", "小段幅"],
}


def pages(pdf):
    out = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    for line in out.splitlines():
        if line.startswith("Pages:"):
            return int(line.split()[1])
    return None


def main():
    tests, outdir = sys.argv[1:3]
    office = shutil.which("libreoffice") or shutil.which("soffice")
    if not office or not shutil.which("pdfinfo"):
        print("LibreOffice or pdfinfo is not installed")
        return 77
    try:
        import docx
    except ImportError:
        print("python-docx is not installed")
        return 77

    folder = os.path.abspath(os.path.join(outdir, "docx-pages"))
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    env = dict(os.environ, QV_REPORTS_DIR=folder)
    run = subprocess.run([tests, "--gtest_filter=" + ":".join(SAMPLES)], env=env,
                         capture_output=True, text=True)
    if run.returncode != 0:
        print(run.stdout[-4000:], run.stderr[-2000:])
        print("the sample reports failed")
        return 1

    documents = sorted(glob.glob(os.path.join(folder, "*.docx")))
    pairs = [d for d in documents if os.path.exists(d[:-5] + ".pdf")]
    if len(pairs) < 15:
        print("too few reports with PDF and .docx:", [os.path.basename(d) for d in documents])
        return 1

    work = tempfile.mkdtemp(prefix="qv-docx-pages-%d-" % os.getpid())
    try:
        converted = os.path.join(work, "pdf")
        subprocess.run([office, "-env:UserInstallation=file://" + os.path.join(work, "profile"),
                        "--headless", "--convert-to", "pdf", "--outdir", converted] + pairs,
                       capture_output=True, text=True, timeout=600)
        failures = []
        for d in pairs:
            stem = os.path.basename(d)[:-5]
            printed = pages(d[:-5] + ".pdf")
            office_pages = pages(os.path.join(converted, stem + ".pdf"))
            tables = docx.Document(d).tables
            print("%-32s PDF %3s  LibreOffice %3s  tables %3d" % (stem, printed, office_pages, len(tables)))
            if printed != office_pages:
                failures.append("%s: %s pages printed, %s in LibreOffice" % (stem, printed, office_pages))
            if not tables:
                failures.append("%s: no table" % stem)
            for t in tables:
                for row in t.rows:
                    for cell in row.cells:
                        if "\t" in cell.text:
                            failures.append("%s: tab in a cell: %r" % (stem, cell.text))
            heads = TABLE_HEADS.get(stem)
            if heads:
                found = any(all(h in [c.text.strip() for c in row.cells] for h in heads)
                            for t in tables for row in t.rows)
                if not found:
                    failures.append("%s: no table row with the cells %s" % (stem, heads))
            body = "".join(p.text for p in docx.Document(d).paragraphs)
            if "\t" in body:
                failures.append("%s: tab-separated text in a paragraph" % stem)
        for f in failures:
            print("FAIL", f)
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
