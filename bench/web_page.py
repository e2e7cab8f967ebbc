#!/usr/bin/env python3
"""Times the web page in headless Chromium, opened from disk:

    bench/web_page.py SITE_DIR [LOADS] [KEYSTROKES]

- page load to first result: from the start of navigation to the first results shown, over
  LOADS fresh loads (10 unless given);
- one keystroke to updated results: a value typed into a field (its input event) until the
  results, the reports and the charts are updated and laid out, KEYSTROKES times (200).

Prints medians and 95th percentiles, and each median as a share of its goal (first result
0.5 s, keystroke 16 ms, one frame at 60 Hz).
"""
import pathlib
import statistics
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

site = pathlib.Path(sys.argv[1]).resolve()
loads = int(sys.argv[2]) if len(sys.argv) > 2 else 10
keystrokes = int(sys.argv[3]) if len(sys.argv) > 3 else 200

options = webdriver.ChromeOptions()
options.binary_location = '/usr/bin/chromium'
for a in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--window-size=1280,800'):
    options.add_argument(a)
driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)


def p95(values):
    return sorted(values)[max(0, int(len(values) * 0.95) - 1)]


try:
    first = []
    for _ in range(loads):
        driver.get((site / 'index.html').as_uri())
        WebDriverWait(driver, 20).until(lambda d: d.execute_script('return document.body.dataset.ready'))
        first.append(float(driver.execute_script('return document.body.dataset.firstResultMs')))
        driver.execute_script('localStorage.clear()')
    strokes = driver.execute_script("""
        const input = document.querySelector('[data-task="1"][data-measure="Lav"]');
        const times = [];
        for (let i = 0; i < arguments[0]; ++i) {
          const t0 = performance.now();
          input.value = String(5 + i % 20);
          input.dispatchEvent(new Event('input', { bubbles: true }));
          document.body.getBoundingClientRect();  // the layout the next frame paints
          times.push(performance.now() - t0);
        }
        return times;""", keystrokes)
finally:
    driver.quit()

m1, m2 = statistics.median(first), statistics.median(strokes)
print(f'page load to first result, {loads} loads: median {m1:.1f} ms, p95 {p95(first):.1f} ms'
      f' -> {m1 / 500:.2f} of the 0.5 s goal')
print(f'keystroke to updated results, {keystrokes} keystrokes: median {m2:.2f} ms, p95 {p95(strokes):.2f} ms'
      f' -> {m2 / 16:.2f} of the 16 ms goal')
