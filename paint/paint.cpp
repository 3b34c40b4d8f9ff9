// Painters of the selected-cell border, the boxes and the grid cells.
