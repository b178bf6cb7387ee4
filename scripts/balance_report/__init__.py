"""The designer's balance report: autoplay runs, the event log's figures, one HTML page."""
