"""Every ctest entry has a timeout (CMakeLists.txt's tkrx_add_test and tkrx_discover_unit_tests
give each the one of its kind), so that a test that runs away fails instead of holding the run."""

import json
import os
import shutil
import subprocess
import unittest

BUILD = os.environ.get("TKRX_BUILD")


@unittest.skipUnless(BUILD and shutil.which("ctest"), "needs the build tree (TKRX_BUILD) and ctest")
class CtestEntriesTest(unittest.TestCase):
    def test_every_entry_has_a_timeout(self):
        listing = subprocess.run(["ctest", "--show-only=json-v1"], cwd=BUILD, capture_output=True,
                                 check=True, timeout=60).stdout
        untimed = [test["name"] for test in json.loads(listing)["tests"]
                   if not any(p["name"] == "TIMEOUT" and p["value"] > 0
                              for p in test.get("properties", []))]
        self.assertEqual(untimed, [], "registered without tkrx_add_test or tkrx_discover_unit_tests")


if __name__ == "__main__":
    unittest.main()
