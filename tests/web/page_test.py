#!/usr/bin/env python3
"""The web page in headless Chromium, opened from disk (file://), against kaz-report.

    page_test.py SITE_DIR KAZ_REPORT KAZ EXAMPLES_DIR [SCREENSHOT_DIR]

A job entered through the fields reports as kaz-report reports the file the page saves; an
opened file reports as kaz-report reports it and saves to the same bytes; a refused file
changes nothing; the automation contract's elements are there; the page printed to PDF says
everything the desktop's `kaz --pdf` says of the same file; at 360x640, 768x1024 and 1280x800
nothing overflows horizontally.
"""
import base64
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

SITE, KAZ_REPORT, KAZ, EXAMPLES = (pathlib.Path(a).resolve() for a in sys.argv[1:5])
SHOTS = pathlib.Path(sys.argv[5]) if len(sys.argv) > 5 else None
MEASURES = ['Lav', 'Lmax', 'H1', 'V1', 'H2', 'V2', 'A1', 'A2', 'F', 'LD']
failures = []


def check(ok, what):
    print(('ok   ' if ok else 'FAIL ') + what)
    if not ok:
        failures.append(what)


def kaz_report(*args):
    return subprocess.run([str(KAZ_REPORT), *map(str, args)], capture_output=True, check=True).stdout.decode()


def pdf_text(path, *options):
    return subprocess.run(['pdftotext', *options, str(path), '-'], capture_output=True,
                          check=True).stdout.decode()


def desktop_pieces(task_file, work):
    """What the desktop's printout of the file says, piece by piece (a line of text, a table
    cell), less its running heads and footers, without blanks."""
    out = work / 'desktop.pdf'
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen')
    subprocess.run([str(KAZ), '--pdf', str(out), str(task_file)], env=env, check=True, capture_output=True)
    pieces = []
    for line in pdf_text(out, '-layout').splitlines():
        for cell in re.split(r'\s{2,}', line.strip()):
            squeezed = ''.join(cell.split())
            if (not squeezed or re.fullmatch(r'\d+/\d+', squeezed) or squeezed == task_file.name
                    or squeezed.startswith('NIOSH荷物取り扱い評価式ソフトKAZ')):
                continue
            pieces.append(squeezed)
    return pieces


def start(downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for a in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
              '--lang=ja', '--window-size=1280,800'):
        options.add_argument(a)
    options.add_experimental_option('prefs', {'download.default_directory': str(downloads),
                                              'download.prompt_for_download': False})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': str(downloads)})
    return driver


def load(driver):
    driver.get((SITE / 'index.html').as_uri())
    WebDriverWait(driver, 20).until(lambda d: d.execute_script('return document.body.dataset.ready'))


def text_of(driver, selector):
    # textContent keeps the report's CR LF exactly; Selenium's .text would not.
    return driver.execute_script('return document.querySelector(arguments[0]).textContent', selector)


def field(driver, task, measure):
    return driver.find_element(By.CSS_SELECTOR, f'[data-task="{task}"][data-measure="{measure}"]')


def saved_file(driver, downloads):
    before = set(downloads.iterdir())
    driver.find_element(By.ID, 'save').click()
    for _ in range(100):
        new = [p for p in set(downloads.iterdir()) - before if not p.name.endswith('.crdownload')]
        if new:
            time.sleep(0.2)
            return new[0]
        time.sleep(0.1)
    raise RuntimeError('no file was saved')


def type_into(element, text):
    element.parent.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
    element.click()
    element.send_keys(Keys.CONTROL, 'a')
    element.send_keys(Keys.DELETE)
    if text:
        element.send_keys(text)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        downloads = pathlib.Path(tmp)
        size = sum(f.stat().st_size for f in SITE.iterdir())
        check(size <= 2 * 1024 * 1024, f'the page with its scripts is at most 2 MB ({size} bytes)')
        driver = start(downloads)
        try:
            load(driver)
            # The contract: every field of the five tasks, the comment and the commands.
            for m in ['use', 'name', *MEASURES, 'coupling', 'SC']:
                n = len(driver.find_elements(By.CSS_SELECTOR, f'[data-measure="{m}"][data-task]'))
                check(n == 5, f'five fields data-measure="{m}" ({n})')
            for sel in ('#comment', '#open', '#save', '#print', '#report', '#verdict', '#cli', '#task',
                        '#report-single'):
                check(len(driver.find_elements(By.CSS_SELECTOR, sel)) == 1, f'{sel} is there')
            unlabelled = driver.execute_script(
                "return [...document.querySelectorAll('input, select')].filter(e => !e.labels.length"
                " && !e.getAttribute('aria-label')).map(e => e.id || e.dataset.measure)")
            check(not unlabelled, f'every field has a label {unlabelled}')

            # A job typed in (full-width digits and a spin step among it), then saved.
            driver.find_element(By.ID, 'clear').click()
            driver.switch_to.alert.accept()
            job = {1: ['１２', '20', '30', '70', '40', '120', '0', '30', '2', '1'],
                   2: ['8', '10', '45', '10', '50', '90', '60', '0', '5', '1']}
            for t, values in job.items():
                for m, v in zip(MEASURES, values):
                    type_into(field(driver, t, m), v)
            Select(field(driver, 2, 'coupling')).select_by_value('3')
            Select(field(driver, 2, 'SC')).select_by_value('2')
            for t in (3, 4, 5):
                field(driver, t, 'use').click()
            lav = field(driver, 1, 'Lav')
            lav.click()
            lav.send_keys(Keys.ARROW_UP)
            check(lav.get_attribute('value') == '13', 'ArrowUp steps Lav from １２ to 13')
            type_into(field(driver, 1, 'name'), '箱の積み込み')
            type_into(driver.find_element(By.ID, 'comment'), '出荷場')
            driver.find_element(By.ID, 'comment').send_keys(Keys.ENTER)
            path = saved_file(driver, downloads)
            check(text_of(driver, '#report') == kaz_report('--multi', path),
                  '#report is kaz-report --multi of the saved file')
            Select(driver.find_element(By.ID, 'task')).select_by_value('2')
            check(text_of(driver, '#report-single') == kaz_report('--single', 2, path),
                  '#report-single is kaz-report --single 2 of the saved file')
            cli = json.loads(kaz_report('--json', path))['composite']['CLI']
            shown = text_of(driver, '#cli').strip()
            check(shown == f'{cli:.2f}' == '1.86', f'#cli shows the CLI ({shown}, kaz-report {cli})')
            check(text_of(driver, '#verdict').startswith(('判定', '⚠ 判定')), '#verdict holds the verdict line')

            # An opened file: kaz-report's report, and the desktop's bytes when saved.
            example = EXAMPLES / 'two-tasks.kaz'
            driver.find_element(By.ID, 'open').send_keys(str(example))
            WebDriverWait(driver, 10).until(lambda d: text_of(d, '#report') == kaz_report('--multi', example))
            check(True, '#report is kaz-report --multi of the opened file')
            saved = saved_file(driver, downloads)
            check(saved.read_bytes() == example.read_bytes(), 'the opened file saves to the same bytes')

            # 比較 of two files, as kaz-report --compare prints it.
            driver.find_element(By.ID, 'before').send_keys(str(path))
            driver.find_element(By.ID, 'after').send_keys(str(example))
            expected = kaz_report('--compare', path, example)
            WebDriverWait(driver, 10).until(lambda d: text_of(d, '#compare') == expected)
            check(True, '#compare is kaz-report --compare of the two files')

            # A bar beyond the scale: cut at the edge, with an arrow head and the value.
            type_into(field(driver, 1, 'Lmax'), '90')
            type_into(field(driver, 1, 'Lav'), '80')
            beyond = driver.execute_script(
                "return [...document.querySelectorAll('#chart-cli text.beyond')].map(t => t.textContent)")
            arrows = len(driver.find_elements(By.CSS_SELECTOR, '#chart-cli polygon.arrow'))
            check(beyond == [text_of(driver, '#cli').strip()] and arrows == 1,
                  f'a CLI beyond the scale shows its value {beyond} and an arrow ({arrows})')
            driver.find_element(By.ID, 'open').send_keys(str(example))
            WebDriverWait(driver, 10).until(lambda d: text_of(d, '#report') == kaz_report('--multi', example))

            # A file the desktop refuses: its reason, and nothing changed.
            bad = downloads / 'bad.kaz'
            bad.write_bytes(b'kaz091\r\n')
            report = text_of(driver, '#report')
            driver.find_element(By.ID, 'open').send_keys(str(bad))
            WebDriverWait(driver, 10).until(lambda d: text_of(d, '#message'))
            check('対応できない形式のファイルが指定されました' in text_of(driver, '#message'),
                  'a refused file is named with the reason')
            check(text_of(driver, '#report') == report, 'a refused file changes nothing')

            # A reload keeps the work.
            load(driver)
            check(text_of(driver, '#report') == report, 'a reload keeps the job')

            # Printed: what the desktop prints of the same file (its lines, wherever the browser
            # breaks them), and nothing of the page's commands.
            driver.execute_script("window.dispatchEvent(new Event('beforeprint'))")
            pdf = base64.b64decode(driver.execute_cdp_cmd('Page.printToPDF', {
                'paperWidth': 8.27, 'paperHeight': 11.69, 'preferCSSPageSize': True})['data'])
            (downloads / 'page.pdf').write_bytes(pdf)
            text = pdf_text(downloads / 'page.pdf')
            squeezed = ''.join(text.split())
            wanted = desktop_pieces(example, downloads)
            # Neighbouring table cells that the desktop's narrow columns run together.
            runs = set()
            for row in driver.execute_script(
                    "return [...document.querySelectorAll('#print-sheets tr')].map(r =>"
                    " [...r.cells].map(c => c.textContent.replace(/\\s/g, '')))"):
                for i in range(len(row)):
                    for j in range(i + 2, min(i + 5, len(row) + 1)):
                        runs.add(''.join(row[i:j]))
            missing = [piece for piece in wanted if piece not in squeezed and piece not in runs]
            check(len(wanted) > 100 and not missing,
                  f'the printout says what kaz --pdf says ({len(wanted)} pieces, missing {missing[:5]})')
            check('クリア' not in text and '読込' not in text, 'the printout has no commands')
            if SHOTS:
                SHOTS.mkdir(parents=True, exist_ok=True)
                (SHOTS / 'page.pdf').write_bytes(pdf)

            # A file of two tasks: only those two can be shown alone.
            two = downloads / 'two.kaz'
            line = b' 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 \r\n'
            two.write_bytes(b'kaz090\r\n\r\n 2 \r\nA\r\n' + line + b'B\r\n' + line)
            driver.find_element(By.ID, 'open').send_keys(str(two))
            WebDriverWait(driver, 10).until(lambda d: text_of(d, '#report') == kaz_report('--multi', two))
            disabled = driver.execute_script(
                "return [...document.querySelector('#task').options].map(o => o.disabled)")
            check(disabled == [False, False, True, True, True], f'#task offers the two tasks of the file ({disabled})')

            # Phone, tablet, desktop: nothing wider than the screen.
            for width, height in ((360, 640), (768, 1024), (1280, 800)):
                driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                    'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': width < 800})
                time.sleep(0.3)
                over = driver.execute_script(
                    'return document.documentElement.scrollWidth - document.documentElement.clientWidth')
                check(over <= 0, f'{width}x{height}: no horizontal overflow ({over} px)')
                small = driver.execute_script(
                    "return [...document.querySelectorAll('#grid input[type=text], #grid select, button')]"
                    ".filter(e => e.getBoundingClientRect().height < 44).length")
                check(small == 0, f'{width}x{height}: controls at least 44 px high ({small} smaller)')
                if SHOTS:
                    driver.save_screenshot(str(SHOTS / f'page-{width}x{height}.png'))
        finally:
            driver.quit()
    print(f'{len(failures)} failed' if failures else 'all passed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
